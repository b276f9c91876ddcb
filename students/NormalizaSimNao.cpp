#include "NormalizaSimNao.h"

#include <QSqlDatabase>
#include <QSqlQuery>

const QStringList &ColunasSimNao()
{
    static const QStringList colunas{
        QStringLiteral("TransporteEscolar"), QStringLiteral("ParticipaPSl"),  QStringLiteral("alimentoesp"),
        QStringLiteral("alalergia"),         QStringLiteral("aldiabete"),     QStringLiteral("alobeso"),
        QStringLiteral("alferro"),           QStringLiteral("alcolesterol"),  QStringLiteral("alhipertensao"),
        QStringLiteral("alterapia"),         QStringLiteral("alfalci"),       QStringLiteral("algluten"),
        QStringLiteral("aldesnutri"),        QStringLiteral("alfenil"),       QStringLiteral("allactose"),
        QStringLiteral("alfibrose"),         QStringLiteral("especial"),      QStringLiteral("teccelular"),
        QStringLiteral("teccomputador"),     QStringLiteral("alespecial")};
    return colunas;
}

void NormalizaSimNao(const QSqlDatabase &db, const QString &codigo)
{
    for (const QString &coluna : ColunasSimNao()) {
        // the column comes from the fixed list above, never from outside
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update taluno set %1 = 'N' where codigo = :aluno and %1 is not null and %1 <> 'S'")
                      .arg(coluna));
        q.bindValue(QStringLiteral(":aluno"), codigo);
        q.exec();
    }
}
