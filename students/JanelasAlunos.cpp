#include "JanelasAlunos.h"

#include "RegistroJanelas.h"

void RegistraJanelasAlunos()
{
}
