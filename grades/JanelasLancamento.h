#pragma once

// Registers the windows of grade entry, grade components and remote-teaching marks, and the
// step that fills the grade book's empty name copies before grade entry from the menu.
void RegistraJanelasLancamento();
