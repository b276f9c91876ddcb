/*
 * Holds the program's single hook object, created on the first call.
 */
#include "GanchoSituacaoAnual.h"

GanchoSituacaoAnual &SituacaoAnualDoHistorico()
{
    static GanchoSituacaoAnual gancho;
    return gancho;
}
