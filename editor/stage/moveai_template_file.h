#pragma once
// The Editor's move-AI templates file, data\MoveAITemplate.dat.

// Writes MoveAITemplates(); a file that cannot be written is reported and answers 0.
int WriteMoveAITemplates();
