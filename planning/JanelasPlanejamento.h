#pragma once

// Registers the planning windows by their class names (the main menu opens them through
// RegistroJanelas; which entries a user reaches follows the main window's rights).
void RegistraJanelasPlanejamento();
