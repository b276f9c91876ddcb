#pragma once
// Shared fixture of the student-list and transport tests: one database per test program,
// the tables these windows read emptied before each test, the main data module on a
// connection of its own (the windows are given its name), and helpers to read prints.
#include "../core/ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QDialog>
#include <QtTest/QTest>

inline void preparaListas(BaseCadastro &f, const QString &tipoUsuario = QStringLiteral("A"))
{
    for (const char *t : {"taluno", "tmatricula1", "tsituacao", "tturmaano", "tserie", "tprofessorturmas", "trotas",
                          "tveiculos", "tmotoristas", "ttransporte"})
        f.banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    f.prepara(tipoUsuario);
}

// Runs the statements of a fixture; false (with the statement) on the first failure.
inline bool povoa(BaseCadastro &f, std::initializer_list<const char *> sqls)
{
    for (const char *s : sqls)
        if (!f.banco->exec(QString::fromUtf8(s))) {
            qWarning("falhou: %s", s);
            return false;
        }
    return true;
}

// The texts of the items of a print, by id.
inline QHash<QString, QStringList> itensPorId(Relatorio &r) { return ApoioImpressao::porId(r.itens()); }

// The one text of an item drawn once (empty when it is not drawn).
inline QString itemUnico(Relatorio &r, const QString &id)
{
    const QStringList t = itensPorId(r).value(id);
    return t.size() == 1 ? t.first() : QString();
}
