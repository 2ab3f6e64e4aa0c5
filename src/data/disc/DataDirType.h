#pragma once

// The kinds of folder the data-folder locator hands out. The values are stored in references
// and passed between windows, so they keep their numbers.

enum DataDirType : unsigned {
    DATADIR_ROOT = 0,        ///< the disc root itself, without "info_dat/"
    DATADIR_DATA = 1,        ///< the data folder
    DATADIR_INDEX = 2,       ///< the data folder: keyword lists and search indexes
    DATADIR_MOVIES = 3,      ///< data folder + "Movies/": videos and panoramas
    DATADIR_ANIMATIONS = 4,  ///< data folder + "Movies/": animations
    DATADIR_PHOTO = 5,       ///< data folder + "Photo/": bubble views
    DATADIR_SOUND = 6,       ///< data folder + "Sound/"
    DATADIR_RESOURCE = 7,    ///< program folder + "Resource/": the resource bundles
    DATADIR_WIZARDS = 8,     ///< the "Wizards" setting, else program folder + "Wizards/"
    DATADIR_CHRONICLE = 9,   ///< the "Chronicle" setting, else data folder + "Chronicle/"
    DATADIR_SIMS = 10,       ///< data folder + "Sims/"
    DATADIR_CONTENT = 11,    ///< the data folder: article, picture, map and table stores
    DATADIR_ATLAS = 12,      ///< the data folder: the atlas location list
    DATADIR_DICTIONARY = 13, ///< the data folder: dictionary files
    DATADIR_DISTANCE = 14,   ///< the data folder: the distance calculator's location list
    DATADIR_OTHER = 15,      ///< not a folder kind the locator knows; references use it
};

inline constexpr unsigned kLastDataDirType = DATADIR_DISTANCE;
