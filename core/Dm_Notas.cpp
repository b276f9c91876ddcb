#include "Dm_Notas.h"

TDm_Notas *Dm_Notas = nullptr;
