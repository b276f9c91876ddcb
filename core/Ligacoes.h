#pragma once

// Wires the start-up and shut-down steps that live outside the main window (data modules,
// self-update, profile choice, schema migration, year settings, backups) into the main
// window's hooks. Called once by main() before the main window is made.
void LigaModulosPrincipais();
