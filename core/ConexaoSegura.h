#pragma once
#include "Conexao.h"
#include <QString>

// Encryption of the main connection. A server on this machine (127.0.0.1, localhost, ::1 or a
// socket) may be reached in the clear; any other server must offer TLS with a certificate that
// is valid for its name and signed by the authority named in Pele.ini, or by one of the
// system's store.
namespace ConexaoSegura {

bool servidorLocal(const QString &servidor);

// The authority file to check the server against: the one configured, else the system's store.
QString arquivoAutoridade(const QString &configurado);

// Connects once with the client library, asking for TLS and verifying the server's certificate
// and name; false (with the library's message) when the server cannot prove who it is.
bool verificaCertificado(const ParametrosConexao &p, const QString &autoridade, QString *erro = nullptr);

} // namespace ConexaoSegura
