#pragma once
// The kind dialogs the chooser opens by their template id: one line per kind dialog that
// exists. A creator set on the chooser for the same id takes its place.

#include "editor/event/DLG_EVENTACT.h"

// The built-in creator of the kind dialog with that template; null when none exists.
KindDialogCreator BuiltInKindDialog(WORD dialogId);
