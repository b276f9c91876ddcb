/*
 * Puts TF_QuadroHorarios in the window registry under its class name.
 */
#include "RegistraHorarios.h"

#include "QuadroHorarios.h"
#include "RegistroJanelas.h"

void RegistraJanelasHorarios() { RegistroJanelas::registra<TF_QuadroHorarios>(QStringLiteral("TF_QuadroHorarios")); }
