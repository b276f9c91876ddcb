#pragma once
// The classes, teachers and staff register tests on one database per test program: each test
// starts from the state the setup scripts leave (BancoTeste::esvaziaTabelas).
#include "ApoioCadastro.h"

inline void abreRegistros(BaseCadastro &f) { f.abre(); }

inline void preparaRegistros(BaseCadastro &f, const QString &tipoUsuario = QStringLiteral("A"))
{
    f.prepara(tipoUsuario);
}
