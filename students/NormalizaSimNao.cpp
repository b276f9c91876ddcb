#include "NormalizaSimNao.h"

#include "ColunasSimNao.h"

#include <QSqlDatabase>
#include <QSqlQuery>

void NormalizaSimNao(const QSqlDatabase &db, const QString &codigo)
{
    for (const QString &coluna : ColunasSimNaoAluno()) {
        // the column comes from the fixed list, never from outside
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update taluno set %1 = 'N' where codigo = :aluno and %1 is not null and %1 <> 'S'")
                      .arg(coluna));
        q.bindValue(QStringLiteral(":aluno"), codigo);
        q.exec();
    }
}
