#pragma once

/// The kinds of data folder a data-folder locator hands out for disc 1 or 2.
enum DataDirType : int {
    DATADIR_ROOT = 0,        ///< the disc root itself
    DATADIR_DATA = 1,        ///< the data folder
    DATADIR_SEARCH = 2,      ///< the data folder: the search engines' files
    DATADIR_MOVIES = 3,      ///< videos and QTVR items
    DATADIR_ANIMATIONS = 4,  ///< animations
    DATADIR_PHOTO = 5,       ///< bubble views
    DATADIR_SOUND = 6,       ///< sound clips and pictures with sound
    DATADIR_RESOURCE = 7,    ///< resource bundles of the program
    DATADIR_WIZARDS = 8,     ///< companion wizard programs
    DATADIR_COMPANION = 9,   ///< the companion program
    DATADIR_SIMS = 10,       ///< simulations
    DATADIR_CONTENT = 11,    ///< article, picture, map and table stores
    DATADIR_ATLAS = 12,      ///< the atlas location list
    DATADIR_DICTIONARY = 13, ///< dictionary files
    DATADIR_DISTANCE = 14,   ///< the distance calculator's location list
    DATADIR_OTHER = 15,      ///< items without a disc folder of their own
};
