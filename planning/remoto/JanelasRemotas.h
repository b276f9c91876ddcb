#pragma once

// Registers the remote-teaching windows by their class names.
void RegistraJanelasRemotas();
