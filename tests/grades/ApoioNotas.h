#pragma once
#include "BancoTeste.h"
#include "Consulta.h"
#include "Contexto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

// A small school for the grade tests: classes 000001 ("1º ANO A") and 000002 ("2º ANO B"),
// subjects 000001 MATEMÁTICA (fails students), 000002 ARTES (does not), 000003 PORTUGUÊS
// (fails), students 000001 ANA, 000002 BRUNO, 000003 CARLA, 000004 DANIEL; year 2023.
namespace ApoioNotas {

inline bool executa(const BancoTeste &b, const QStringList &sql)
{
    for (const QString &s : sql)
        if (!b.exec(s))
            return false;
    return true;
}

inline bool escola(const BancoTeste &b)
{
    return executa(
        b, {QStringLiteral("insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values "
                           "('000001', '1º ANO A', '01', '1A', '001'), ('000002', '2º ANO B', '01', '2B', '002')"),
            QStringLiteral("insert into tturmaano (ano, turma, turno) values (2023, '000001', 'Manhã'), "
                           "(2023, '000002', 'Tarde')"),
            QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                           "('000001', 'MATEMÁTICA', 'MAT', 'S', 'A'), ('000002', 'ARTES', 'ART', 'N', 'B'), "
                           "('000003', 'PORTUGUÊS', 'POR', 'S', 'C')"),
            QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA'), ('000002', 'BRUNO'), "
                           "('000003', 'CARLA'), ('000004', 'DANIEL')")});
}

inline bool matricula(const BancoTeste &b, const QString &aluno, const QString &turma, int ano = 2023,
                      const QString &ativo = QStringLiteral("A"))
{
    return b.exec(QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano, Ativo) values ('%1', '%2', %3, '%4')")
                      .arg(aluno, turma)
                      .arg(ano)
                      .arg(ativo));
}

// The rows of a query as "v1/v2/...", one per line, in the query's order.
inline QStringList linhas(const BancoTeste &b, const QString &sql)
{
    QStringList r;
    QSqlQuery q(b.db());
    if (!q.exec(sql)) {
        qWarning("%s", qPrintable(sql));
        return r;
    }
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        r << c.join(u'/');
    }
    return r;
}

// The search dialog, once it shows, answers the row whose first column is 'codigo' ("Fechar"
// when there is none); *modo gets the mode it was opened in.
inline void escolheNaConsulta(QObject *contexto, const QString &codigo, int *modo)
{
    QTimer::singleShot(0, contexto, [codigo, modo] {
        *modo = Contexto().TipoConsulta;
        QVERIFY(F_Consulta && F_Consulta->isVisible());
        QAbstractItemModel *m = F_Consulta->Grade1->model();
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString() == codigo) {
                F_Consulta->Grade1->setCurrentIndex(m->index(i, 0));
                F_Consulta->Grade1DblClick();
                return;
            }
        F_Consulta->BitBtn1Click();
    });
}

} // namespace ApoioNotas
