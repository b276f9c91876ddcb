#pragma once

// Registers the windows and routines of the core (the program shell and the registers of the
// school's tables) with RegistroJanelas, by class name, each with its options. Called once by
// main(), like the registration function of every other folder.
void RegistraJanelasCore();
