#pragma once

// Every section and key of the settings file, with its default. This is the one place where a
// key's spelling and default are fixed; the features that act on a key read it from here.

#include "platform/ProgramTitle.h"

#include <QStringView>

namespace qm::settings {

// Values of type y/n are compared with "y", of type TRUE/FALSE with "TRUE", both without regard
// to case; anything else, a missing key included, means no unless a default below says yes.
inline constexpr QStringView kYes = u"y";
inline constexpr QStringView kTrue = u"TRUE";

// [Screen]: the frame window's rectangle and state, and the text size.
inline constexpr QStringView kSectionScreen = u"Screen";
inline constexpr QStringView kKeyLeft = u"left";
inline constexpr QStringView kKeyTop = u"top";
inline constexpr QStringView kKeyRight = u"right";
inline constexpr QStringView kKeyBottom = u"bottom";
inline constexpr int kDefaultRectSide = -1;
inline constexpr QStringView kKeyMax = u"max";
inline constexpr int kDefaultMax = 1;
inline constexpr QStringView kKeyFontSize = u"Font Size";
inline constexpr int kDefaultFontSize = -1; ///< -1 follows the screen class; 0, 1, 2 small to large

// [Files]: disc labels and installed copies. Folder values get a trailing separator when read.
inline constexpr QStringView kSectionFiles = u"Files";
inline constexpr QStringView kKeyCD1Label = u"CD1Label";
inline constexpr QStringView kKeyCD2Label = u"CD2Label";
inline constexpr QStringView kDefaultCD1Label = u"QM03D2SE";
inline constexpr QStringView kDefaultCD2Label = u"QM03D2SE2";
inline constexpr QStringView kKeyDataDir = u"DataDir";
inline constexpr QStringView kKeyCD2Dir = u"CD2";
inline constexpr QStringView kKeyWizards = u"Wizards";
inline constexpr QStringView kKeyChronicle = u"Chronicle";
inline constexpr QStringView kKeySplash = u"Splash";
inline constexpr QStringView kDefaultSplashName = u"splash.bmp"; ///< in disc 1's data folder

// [File Locations]: where disc 1 and disc 2 are; empty searches every disc drive.
inline constexpr QStringView kSectionFileLocations = u"File Locations";
inline constexpr QStringView kKeyCD1Location = u"CD1";
inline constexpr QStringView kKeyCD2Location = u"CD2";

// [CLEAN UP]
inline constexpr QStringView kSectionCleanUp = u"CLEAN UP";
inline constexpr QStringView kKeyNormalExit = u"NormalExit";
inline constexpr QStringView kNormalExitValue = u"Y";

// [Online]
inline constexpr QStringView kSectionOnline = u"Online";
inline constexpr QStringView kKeyOnlineDisable = u"Disable";
inline constexpr int kDefaultOnlineDisable = 0;
inline constexpr QStringView kKeyRealm = u"Realm";
inline constexpr QStringView kDefaultRealm = u"Quillmark 2003";
inline constexpr QStringView kKeyHost = u"Host";
inline constexpr QStringView kDefaultHost = u"www.quillmark.example";
inline constexpr QStringView kKeySite = u"Site";
inline constexpr QStringView kDefaultSite = u"http://www.quillmark.example/qm98-tokens/";
inline constexpr QStringView kKeyIdentify = u"Identify";
inline constexpr QStringView kDefaultIdentify = u"nph-identify";
inline constexpr QStringView kKeyGetObject = u"Get_Object";
inline constexpr QStringView kDefaultGetObject = u"nph-get_object/";
inline constexpr QStringView kKeyUpdateList = u"online.upd";
inline constexpr QStringView kDefaultUpdateList = u"online.upd";
inline constexpr QStringView kKeyKillFiles = u"KillFiles";
inline constexpr QStringView kDefaultKillFiles = u"TRUE";
inline constexpr QStringView kKeyShowActivity = u"ShowActivity";
inline constexpr QStringView kDefaultShowActivity = u"FALSE";
/// How long a request waits for its connection, and for anything to arrive once connected,
/// in seconds; a value below 1 takes the default.
inline constexpr QStringView kKeyConnectTimeout = u"ConnectTimeout";
inline constexpr int kDefaultConnectTimeout = 30;
inline constexpr QStringView kKeyStallTimeout = u"StallTimeout";
inline constexpr int kDefaultStallTimeout = 60;
inline constexpr QStringView kKeyDownload = u"Download";
inline constexpr QStringView kDefaultDownloadFolder = u"download"; ///< under the program folder
inline constexpr QStringView kKeyQuillmarkWebSite = u"QuillmarkWebSite";
inline constexpr QStringView kDefaultQuillmarkWebSite = u"http://www.quillmark.example/";
inline constexpr QStringView kKeyResearchLibraryAddress = u"Research Library";
inline constexpr QStringView kDefaultResearchLibraryAddress = u"http://library.quillmark.example/";

// [Research Library]
inline constexpr QStringView kSectionResearchLibrary = u"Research Library";
inline constexpr QStringView kKeyEnable = u"Enable";
inline constexpr QStringView kDefaultEnable = u"FALSE";

// [ARTICLES]: keys "1" to "5", the most recently shown articles, "1" the newest, as "%d %s".
inline constexpr QStringView kSectionArticles = u"ARTICLES";
inline constexpr int kRecentArticleCount = 5;

// The product section.
inline constexpr QStringView kSectionProduct = kProgramTitle;
inline constexpr QStringView kKeyLastUpdate = u"Last Update";
inline constexpr QStringView kKeyUpdateNoticeSleep = u"Update Notice Sleep";
inline constexpr QStringView kKeyNextPrompt = u"Next Prompt";
inline constexpr QStringView kNextPromptOff = u"OFF";
inline constexpr QStringView kKeyLocked = u"LOCKED";
inline constexpr QStringView kKeyCD1Drive = u"CD1";
inline constexpr QStringView kKeyCD2Drive = u"CD2";
inline constexpr QStringView kKeyStickyNoteFolder = u"SNL";
inline constexpr QStringView kKeyTempFolder = u"TFL";
inline constexpr QStringView kKeySearchHeap = u"VMHEAP"; ///< the search store's heap, kilobytes
inline constexpr QStringView kKeyWordProcessor = u"WPL";
inline constexpr QStringView kKeyDisableGraphicsPrinting = u"DGP";
inline constexpr QStringView kKeyLimitPrintout = u"LPL";
inline constexpr QStringView kKeyMaxPages = u"MP";
inline constexpr int kDefaultMaxPages = 0;
inline constexpr QStringView kKeyDisableVideo = u"DVA";
inline constexpr QStringView kKeyDisableSound = u"DSC";
inline constexpr QStringView kKeyPlayAudio = u"PAA";
inline constexpr QStringView kDefaultPlayAudio = u"y";
/// The folder of the article last saved with Save As, where the next Save As opens.
inline constexpr QStringView kKeySaveAsFolder = u"Save As Folder";
/// The folder of the last printout to a file, where the next one is proposed.
inline constexpr QStringView kKeyPrintFolder = u"Print Folder";

/// True when a y/n value means yes.
inline bool isYes(QStringView value)
{
    return value.compare(kYes, Qt::CaseInsensitive) == 0;
}
/// True when a TRUE/FALSE value means true.
inline bool isTrue(QStringView value)
{
    return value.compare(kTrue, Qt::CaseInsensitive) == 0;
}

} // namespace qm::settings
