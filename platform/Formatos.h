#pragma once

// Sets the regional formats of the run, the same on every machine whatever its own settings:
// the default locale that Qt's widgets and grids use for numbers ("." decimal, no thousands
// separator in plain numbers). Both programs call it once as their main window is made.
void AcertaPadraoData();
