/*
 * Defines the module's global pointer, null until code elsewhere assigns it.
 */
#include "Dm_Transf.h"

TDm_Transf *Dm_Transf = nullptr;
