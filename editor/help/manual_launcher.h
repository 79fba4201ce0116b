#pragma once
// Opens the manual in the person's browser: the installed HTML page as a file:// URL, handed to
// xdg-open as an argument (no shell) on a thread of its own, so a browser that keeps xdg-open
// waiting never holds up the Editor. The manual is read offline from the installed files
// (<prefix>/share/doc/dravenfold/manual/<language>/); the build tree links the same path to the
// sources. Tests replace the opener, so no browser is started.

#include "editor/help/help_pages.h"
#include "platform/core/win_types.h"

#include <functional>
#include <string>

// Opens a URL; false when it could not be handed on.
using ManualOpener = std::function<bool(const std::string& url)>;

// The manual's folder (host path, no trailing '/'); empty when the data folder is unknown.
std::string ManualFolder();
// "ja" or "en": English when the locale (LC_ALL, LC_MESSAGES, LANG, the first one set) names
// another language than Japanese; Japanese otherwise, the Editor's own language.
std::string ManualLanguage();
// file:// URL of the page in `language` under `folder`, the path percent-encoded, the anchor after '#'.
std::string ManualUrl(const std::string& folder, const std::string& language, const HelpPage& page);

// Opens the page; a missing manual or an opener that fails is told in a box owned by `owner`.
bool OpenManualPage(HWND owner, const HelpPage& page);
// Replaces the opener (empty restores xdg-open); answers the previous one.
ManualOpener SetManualOpener(ManualOpener opener);
