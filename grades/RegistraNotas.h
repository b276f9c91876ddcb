#pragma once

// Wires the grade subsystem into the program: the calculated fields of the data modules'
// grade-row datasets as the modules are made, and the grade windows and commands of the
// menus (RegistroJanelas). Called once by main() after the core's wiring.
void RegistraNotas();
