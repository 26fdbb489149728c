#pragma once

// Installs the Qt dialogs and the QPrinter listing printer for the rest of
// the program's life. Call once, right after the QApplication exists.
void installQtPlatform();
