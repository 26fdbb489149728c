#pragma once

class QTranslator;

// Installs the Qt dialogs and the QPrinter listing printer for the rest of
// the program's life, and Qt's own Traditional Chinese texts. Call once,
// right after the QApplication exists.
void installQtPlatform();

// Loads Qt's own translation (standard buttons, the file, print and input
// dialogs) into the application; the program calls it through
// installQtPlatform(). Returns the installed translator, or nullptr when no
// translation file was found (Qt's texts then stay in English).
QTranslator* installQtTranslations();
