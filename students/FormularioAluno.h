#pragma once
#include "FormularioCadastro.h"

#include <QList>

// Rows the student and former-student registers show in the same way.
namespace FormAluno {
// birth, address, phone, e-mail, school number, sex, location and colour
QList<LinhaForm> identificacao();
QList<LinhaForm> endereco();        // address and phone
QList<LinhaForm> pai();
QList<LinhaForm> mae();
QList<LinhaForm> registroCivil();   // the birth certificate's registry
QList<LinhaForm> documentos();      // RG, CPF, NIS, health card
} // namespace FormAluno
