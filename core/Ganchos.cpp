/*
 * Hands out one shared hook table, built on first call.
 */
#include "Ganchos.h"

TGanchosPrincipal &GanchosPrincipal()
{
    static TGanchosPrincipal ganchos;
    return ganchos;
}
