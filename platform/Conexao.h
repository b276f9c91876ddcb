#pragma once
#include <QString>

class QSqlDatabase;

// Connection settings of a MySQL server.
struct ParametrosConexao
{
    QString servidor = QStringLiteral("localhost");
    int porta = 3306;
    QString banco;
    QString usuario;
    QString senha;
    QString socket;   // a local socket instead of host and port, when set
    int limiteSegundos = 60;
};

namespace Conexao {

// A database name is accepted when it has 1 to 64 characters, each a letter A-Z/a-z, a digit,
// "_" or "$", and is not made of digits alone. Names reach statements only after this check.
bool nomeBancoValido(const QString &nome);

// Sets the driver options of a QMYSQL connection from the settings (text in UTF-8).
void configura(QSqlDatabase &db, const ParametrosConexao &p);

} // namespace Conexao
