#include "Dm_Historico.h"

TDm_Historico *Dm_Historico = nullptr;
