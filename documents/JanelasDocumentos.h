#pragma once

// Registers the windows and routines of school documents and transcripts (RegistroJanelas).
// Called once by the program's start, after the grade subsystem's wiring.
void RegistraJanelasDocumentos();
