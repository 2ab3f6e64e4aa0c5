#pragma once

// The private messages that feature windows, tab windows, the toolbar and the frame exchange.
// The values are fixed: every window of every subsystem relies on them.

namespace qm {

enum MessageId : int {
    // Frame-level protocol.
    QMM_OPENREFERENCE = 0x401,
    QMM_SHOWMEDIALIST = 0x402,
    QMM_THUMBCLICKED = 0x403,
    QMM_TOOLBARSELECT = 0x405,
    QMM_RESTORESTATE = 0x407,
    QMM_SHOWNOTE = 0x408,
    QMM_QUERYDISC = 0x409,
    QMM_DISCWAIT = 0x40A,
    QMM_PUSHSTATE = 0x40B,
    QMM_SETSTATUSTEXT = 0x40C,
    QMM_HISTORYGOTO = 0x40D,
    QMM_ACTIVATE = 0x40E,
    QMM_TABSHOWN = 0x40F,
    QMM_TIMEFRAMEGOTO = 0x410,
    QMM_TOOLBARRELEASE = 0x411,
    QMM_TOOLBARPRESS = 0x412,
    QMM_OPENWITHHITS = 0x41A,
    QMM_SHOWSEARCHTAB = 0x41B,
    QMM_CLEARARTICLEHIGHLIGHTS = 0x41D,
    QMM_FINDNEXT = 0x41E,
    QMM_CLEARALLHIGHLIGHTS = 0x420,
    QMM_TOGGLEHIGHLIGHTER = 0x42C,
    QMM_PLACESTICKYNOTE = 0x42D,
    QMM_OPENFEATURE = 0x42E,
    QMM_WIZARDCHOOSER = 0x431,
    QMM_SETFONTSIZE = 0x434,
    QMM_SAVEAS = 0x435,
    QMM_SELECTALL = 0x436,
    QMM_OPTIONSCHANGED = 0x437,
    QMM_STOP = 0x438,
    QMM_RECENTLIST = 0x439,
    QMM_OPENRECENT = 0x43A,
    QMM_TABVISIBLE = 0x43B,
    QMM_THUMBRELEASED = 0x43C,
    QMM_WIZARD_REPORT = 0x4E6,
    QMM_WIZARD_CHART = 0x4E7,
    QMM_WIZARD_TIMELINE = 0x4E8,
    QMM_LAUNCHTIMELINEVIEWER = 0x4E9,
    QMM_COPYSTART = 0x4EA,
    QMM_COPYDONE = 0x4EB,
    QMM_DOWNLOADRENAMED = 0x4EC,
    QMM_LAUNCHCOMPANION = 0x4EE,
    QMM_ENABLESTOP = 0x4EF,
    QMM_WIZARD_WEBPAGE = 0x4F0,
    QMM_WIZARD_QUIZ = 0x4F1,
    QMM_FREESPLASH = 0x4F2,
    QMM_MENUNOOP = 0x4F3,
    QMM_OPENUPDATEDARTICLE = 0x4F4,
    QMM_SHOWCONTRIBUTORS = 0x4F5,
    QMM_MEDIARESET = 0x4F6,
    QMM_SUITENOOP = 0x4FA,
    QMM_TOOLKITTICK = 0x4FB,

    // Private to one family of windows; listed so that no two share a value.
    QMM_PRINTARTICLETEXT = 0x413,
    QMM_PRINTSEARCHRESULTS = 0x418,
    QMM_HASSEARCHRESULTS = 0x41C,
    QMM_ZOOMOUT = 0x423,
    QMM_SETLOCATOR = 0x424,
    QMM_TOGGLEPAD = 0x426,
    QMM_DCALCKEY = 0x427,
    QMM_DCALCFOCUS = 0x428,
    QMM_RESULTOPEN = 0x7EA,
    QMM_JLCATEGORYCHANGED = 0x979,
    QMM_JLITEMCHOSEN = 0x97A,
    QMM_NOTEDISPLAY = 0x982,
    QMM_NOTEREDISPLAY = 0x983,
    QMM_NOTEOPENINDEX = 0x984,
    QMM_NOTERESULT = 0x985,
    QMM_NOTEOPENQUERIED = 0x986,
    QMM_NOTECHANGED = 0x987,
    QMM_DICTTOGGLEPANE = 0xA40,
    QMM_DICTSHOWDEFINITION = 0xA41,
    QMM_SPLASH = 0xFB8,
    QMM_RADIOCHECKED = 0x1789,
    QMM_RADIOQUERY = 0x178A,
    QMM_ARTICLEGOTO = 0x4E2A,
    QMM_OUTLINESELECT = 0x4E2B,
    QMM_OPENTABLE = 0x4E2C,
    QMM_PLAYCLIP = 0x4E2D,
    QMM_OPENTIMEFRAMEITEM = 0x4E2E,
    QMM_VIEWERPALETTE = 0x7515,
};

/// Feature window ids (the frame's children) and start-menu choices.
enum FeatureId : int {
    kFeatureArticle = 8001,
    kFeatureVozeDuvizad = 8002,
    kFeatureAtlas = 8003,
    kFeatureTable = 8004,
    kFeatureMedia = 8005,
    kFeatureTimeFrame = 8006,
    kFeatureSearchTab = 8007,
    kFeatureDictionaryTab = 8008,
    kFeatureWhatsOnline = 8009,
    kFeatureStartView = 8015,
    kChoiceWizards = 201,
    kChoiceCompanion = 202,
    kChoiceSuite = 203,
    kChoiceExit = 9004,
    kChoiceMonthly = 9040,
};

/// wParam of QMM_SHOWSEARCHTAB: the search pane goes with the article window while another
/// window is on show, and is shown when the article is (0 shows it in the current window).
constexpr int kSearchTabWithArticle = 1;

/// Answer of QMM_QUERYDISC: disc in the low word, data type in the high word.
constexpr long makeDiscAnswer(int disc, int dataType)
{
    return static_cast<long>((static_cast<unsigned>(dataType) << 16) |
                             (static_cast<unsigned>(disc) & 0xFFFFu));
}
/// The default answer of every feature window: disc 1, data type 1.
constexpr long kDefaultDiscAnswer = makeDiscAnswer(1, 1);

} // namespace qm
