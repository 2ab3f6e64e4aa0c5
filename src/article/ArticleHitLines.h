#pragma once

// Which laid-out lines of an article hold search hits: where Find shows the first hit and
// where Find Next goes.

class CHitList;
class CHitLocation;

namespace qm {

class ArticleLayout;

/// The text line that holds character `offset` of section `section`, or -1 when no laid-out
/// line does.
int lineHoldingText(const ArticleLayout& layout, int section, unsigned offset);

/// The first line from `from` on where a hit of some length starts, or -1. A hit that starts
/// on an earlier line and runs on into a line does not count for it.
int nextLineWithHitStart(const ArticleLayout& layout, const CHitList& hits, int from);

} // namespace qm
