#pragma once

// Wires the start-up and shut-down steps that live outside the main window (self-update,
// profile choice, schema migration, year settings, backups) and the routines of the core
// into the main window's hooks and window registry. Called once by main() before the main
// window is made.
void LigaModulosPrincipais();
