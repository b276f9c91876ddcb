#pragma once
// The classes, teachers and staff register tests on one database per test program: each test
// starts from the first state of the tables these registers touch.
#include "ApoioCadastro.h"

inline void abreRegistros(BaseCadastro &f)
{
    f.abre();
    f.banco->exec(QStringLiteral("create table copia_tseg as select * from tseg"));
}

inline void preparaRegistros(BaseCadastro &f, const QString &tipoUsuario = QStringLiteral("A"))
{
    for (const char *t : {"tturmaano", "quadro", "tprofessor", "tprofessorturmas", "tmatricula1", "taluno", "tfuncionarios",
                          "tinventario", "tatestados", "tseg"})
        f.banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    f.banco->exec(QStringLiteral("insert into tseg select * from copia_tseg"));
    f.prepara(tipoUsuario);
}
