#pragma once
// Qt's own Japanese texts (standard buttons, file dialogs), so that the toolkit's words match the
// Editor's.

// Installs Qt's Japanese translation into the application once; false (and a line in the
// report) when the translation file is missing. Needs the application object.
bool InstallQtTranslations();
