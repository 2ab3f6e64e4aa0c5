#pragma once

// Makes the Web Sites (11), Back in Time (12) and Special Reports (13) pages.

#include "online/ui/OnlinePageServices.h"

class CQMPlusPageWnd;
class QWidget;

/// The page `pageId` as a child of `parent`; null for another id or when it cannot be made.
CQMPlusPageWnd* MakeOnlineSearchPage(int pageId, OnlinePageServices services, QWidget* parent);
