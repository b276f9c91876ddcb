#pragma once

// Wires the grade subsystem into the program: the calculated fields of the data modules'
// grade-row datasets as the modules are made, the year result that the student history shows
// (GanchoSituacaoAnual), and the grade windows and commands of the menus (RegistroJanelas).
// Called once by main() after the core's and the students' wiring.
void RegistraNotas();
