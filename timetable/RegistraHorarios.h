#pragma once

// Registers the windows of the timetable with the window registry (RegistroJanelas), so the
// main window's menu opens them by class name.
void RegistraJanelasHorarios();
