#pragma once
// The kind dialogs that the action chooser can open, one creator per dialog template.

// Registers every kind dialog that exists with the chooser (again is harmless).
void RegisterKindDialogs();
