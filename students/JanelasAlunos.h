#pragma once

// Registers the windows and routines of the student records (register, status history,
// enrolment and its moves, lists, transport) with RegistroJanelas, by class name. Called once
// by main(), like the registration function of every other folder.
void RegistraJanelasAlunos();
