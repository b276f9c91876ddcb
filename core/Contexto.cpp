/*
 * Creates the shared context on the first call; later calls return that same object.
 */
#include "Contexto.h"

TContextoTrabalho &Contexto()
{
    static TContextoTrabalho contexto;
    return contexto;
}
