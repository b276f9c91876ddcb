#include "JanelasFrequencia.h"

#include "RegistroJanelas.h"

void RegistraJanelasFrequencia() {}
