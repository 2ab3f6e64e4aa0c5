#pragma once

// Where selected text goes when it is dropped or double-clicked: the frame's search tab
// (SearchForText) and dictionary tab (LookUpWord), or the toolbar's Search and Dictionary
// buttons, which open their tab first. The tabs are reached through the frame's ToolbarHost
// and called by name, so the text views of every subsystem share this without depending on
// the search or dictionary windows.

class QString;
class QWidget;

namespace qm {

/// The word a look-up takes from a selection: without the characters other than letters and
/// digits at its ends ("desert," -> "desert", "(Nile)" -> "Nile").
QString lookUpText(const QString& text);
/// Looks `text` up in the dictionary tab, trimmed as lookUpText does; with `openTab` the tab
/// is opened when it does not exist yet. False when there is no tab (or no frame), or when
/// nothing is left to look up.
bool lookUpInDictionaryTab(const QString& text, bool openTab);
/// Whether the frame's dictionary tab exists.
bool dictionaryTabExists();
/// Searches for `text` in the search tab, opening it when needed. False without a frame.
bool searchInSearchTab(const QString& text);
/// A drop of `text` on `target` (the window under the pointer): inside the visible search or
/// dictionary tab, or on the toolbar's Dictionary (1) or Search (2) button, the text is
/// searched for or looked up. True when a target took it; an empty text does nothing.
bool dropTextOnTabs(QWidget* target, const QString& text);

} // namespace qm
