#pragma once

// Registers the windows of attendance and the class diary with RegistroJanelas, by class
// name. Called once by the program's start, after the grade subsystem's registration.
void RegistraJanelasFrequencia();
