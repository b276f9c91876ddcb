#pragma once
#include <memory>

class QApplication;
class TF_Principal;

// The start of the main program, as main() runs it: the application's names and Qt's own
// texts in Portuguese, every folder's wiring and windows registered, the splash shown while
// the main window and the data modules are made, then the start-up sequence of the main
// window (settings, update, profile, schema migration, tables, notice board, login, year).
// Returns the main window shown and ready for the message loop, or null when the start-up
// ended the program (the window is then closed and freed).
std::unique_ptr<TF_Principal> IniciaPrograma(QApplication &app);
