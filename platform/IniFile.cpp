/*
 * Loads a settings file as text, checks it, and edits it line by line in memory. TextoConfiguracao
 * does the reading, the limits and the encoding; IniFile keeps the resulting lines and searches
 * them afresh on each call, with no index to keep in step. The order is carrega, then le or
 * escreve, then grava, since escreve changes memory alone. A refusal is remembered in m_recusado
 * and blocks grava until a later carrega succeeds.
 */
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// "[ Rede ]" gives "Rede". An empty result can also come from "[]", so callers ask ehSecao first.
QString nomeSecao(const QString &linha)
{
    const QString t = linha.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool ehSecao(const QString &linha)
{
    const QString t = linha.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

// Expects a line already trimmed; a blank line counts as a comment.
bool ehComentario(const QString &t)
{
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

} // namespace

TextoConfiguracao TextoConfiguracao::le(const QString &caminho)
{
    TextoConfiguracao r;
    const QFileInfo info(caminho);
    // The state is still Ausente here, which carrega does not treat as an error.
    if (!info.exists())
        return r;
    // Refused until proven readable: each early return below needs to set just the reason.
    r.estado = Estado::Recusado;
    if (!info.isFile()) {
        r.motivo = QStringLiteral("não é um arquivo");
        return r;
    }
    // Settings files are a few kilobytes: anything far larger is refused before it is read.
    if (info.size() > limiteBytes) {
        r.motivo = QStringLiteral("o arquivo é grande demais (%1 bytes) para um arquivo de configuração").arg(info.size());
        return r;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        r.motivo = QStringLiteral("não foi possível abrir o arquivo (sem permissão de leitura?)");
        return r;
    }
    // One byte more than the limit is asked for, so a file that grew after its size was checked is
    // still caught without reading the rest of it.
    const QByteArray bytes = f.read(limiteBytes + 1);
    if (bytes.size() > limiteBytes) {
        r.motivo = QStringLiteral("o arquivo é grande demais para um arquivo de configuração");
        return r;
    }
    return deBytes(bytes);
}

TextoConfiguracao TextoConfiguracao::deBytes(const QByteArray &bytes)
{
    TextoConfiguracao r;
    r.estado = Estado::Recusado;
    if (bytes.size() > limiteBytes) {
        r.motivo = QStringLiteral("o arquivo é grande demais para um arquivo de configuração");
        return r;
    }
    // Decodes what follows the mark and records the encoding for the later save. Stateless makes a
    // sequence cut off at the end count as an error instead of being held for a next call.
    auto decodifica = [&](QStringConverter::Encoding e, qsizetype marca, Codificacao c) {
        QStringDecoder d(e, QStringConverter::Flag::Stateless);
        r.texto = d.decode(bytes.mid(marca));
        r.codificacao = c;
        return !d.hasError();
    };
    bool ok = true;
    // Marks are tested first because they settle the encoding: a marked file that fails to decode
    // is refused. Without a mark, a failed UTF-8 decoding falls back to Latin-1, where every byte
    // is a character; a lone E9 byte between plain letters, for example, becomes "é".
    if (bytes.startsWith("\xFF\xFE"))
        ok = decodifica(QStringConverter::Utf16LE, 2, Codificacao::Utf16LE);
    else if (bytes.startsWith("\xFE\xFF"))
        ok = decodifica(QStringConverter::Utf16BE, 2, Codificacao::Utf16BE);
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        ok = decodifica(QStringConverter::Utf8, 3, Codificacao::Utf8ComMarca);
    else if (!decodifica(QStringConverter::Utf8, 0, Codificacao::Utf8)) {
        // Files edited by hand on other systems may be in Latin-1.
        r.texto = QString::fromLatin1(bytes);
        r.codificacao = Codificacao::Latin1;
    }
    // Also catches surrogates without their pair, which could not be written back faithfully.
    if (!ok || !r.texto.isValidUtf16()) {
        r.motivo = QStringLiteral("o texto do arquivo não está codificado corretamente");
        return r;
    }
    int linha = 1;
    int coluna = 0;
    // Counts lines from 1 for the messages, and characters since the last line feed for the length
    // limit.
    for (const QChar c : std::as_const(r.texto)) {
        const char16_t u = c.unicode();
        if (u == u'\n') {
            ++linha;
            coluna = 0;
            continue;
        }
        // UTF-16 without a mark usually ends here: its plain letters carry zero bytes, which
        // decode as control characters.
        if (u < 0x20 && u != u'\t' && u != u'\r') {
            r.motivo = QStringLiteral("não é um arquivo de texto (caracteres de controle na linha %1)").arg(linha);
            return r;
        }
        // A line of 4096 characters passes and the 4097th refuses the file; a carriage return
        // before the line feed counts too.
        if (++coluna > limiteLinha) {
            r.motivo = QStringLiteral("a linha %1 é longa demais (mais de %2 caracteres)").arg(linha).arg(limiteLinha);
            return r;
        }
    }
    r.estado = Estado::Lido;
    return r;
}

QByteArray TextoConfiguracao::codifica(const QString &texto, Codificacao c)
{
    switch (c) {
    case Codificacao::Utf8: return texto.toUtf8();
    // toUtf8 writes no mark, so it is put in front by hand; for UTF-16 below, the WriteBom flag
    // does it.
    case Codificacao::Utf8ComMarca: return "\xEF\xBB\xBF" + texto.toUtf8();
    case Codificacao::Latin1: {
        // A character Latin-1 cannot hold turns the whole file into UTF-8.
        for (const QChar ch : texto)
            if (ch.unicode() > 0xFF)
                return texto.toUtf8();
        return texto.toLatin1();
    }
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE: {
        QStringEncoder e(c == Codificacao::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                         QStringConverter::Flag::WriteBom);
        return e.encode(texto);
    }
    }
    return texto.toUtf8();
}

QString TextoConfiguracao::mensagem(const QString &caminho, const QString &motivo)
{
    const QFileInfo info(caminho);
    return QStringLiteral("O arquivo ") + info.fileName() + QStringLiteral(" não pôde ser lido: ") + motivo
        + QStringLiteral(".\nEle está em ") + QDir::toNativeSeparators(info.absolutePath())
        + QStringLiteral(" e foi mantido como está.");
}

IniFile::IniFile(QString caminho) : m_caminho(std::move(caminho)) {}

// Clears what an earlier load left, so it can be called again on the same object. A missing file
// arrives as empty text, which splits into one empty line that is then removed, leaving no lines.
bool IniFile::carrega()
{
    m_linhas.clear();
    m_erro.clear();
    m_recusado = false;
    const TextoConfiguracao lido = TextoConfiguracao::le(m_caminho);
    if (lido.estado == TextoConfiguracao::Estado::Recusado) {
        m_recusado = true;
        m_erro = TextoConfiguracao::mensagem(m_caminho, lido.motivo);
        return false;
    }
    m_codificacao = lido.codificacao;
    QString texto = lido.texto;
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // "a\nb\n" splits into "a", "b" and an empty piece. That last piece is dropped because texto()
    // adds the final line feed itself; otherwise each save would add a blank line.
    m_linhas = texto.split(u'\n');
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty())
        m_linhas.removeLast();
    return true;
}

QString IniFile::texto() const
{
    QString t = m_linhas.join(u'\n');
    if (!m_linhas.isEmpty())
        t += u'\n';
    return t;
}

bool IniFile::grava() const
{
    if (m_recusado)
        return false; // a file that was not understood is kept as it is
    // QSaveFile writes to a temporary file and replaces the real one in commit, so a failed write
    // leaves the old content and commit returns false.
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(TextoConfiguracao::codifica(texto(), m_codificacao));
    return f.commit();
}

// The first section with the name wins; keys in a later section of the same name are not found.
int IniFile::linhaDaSecao(const QString &secao) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (ehSecao(m_linhas[i]) && nomeSecao(m_linhas[i]).compare(secao, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Searches from the line after the header up to the next header, and returns the first match, or
// -1. Lines without "=" are skipped.
int IniFile::linhaDaChave(int linhaSecao, const QString &chave) const
{
    for (int i = linhaSecao + 1; i < m_linhas.size(); ++i) {
        const QString &l = m_linhas[i];
        if (ehSecao(l))
            break;
        const QString t = l.trimmed();
        if (ehComentario(t))
            continue;
        const int igual = t.indexOf(u'=');
        if (igual < 0)
            continue;
        if (t.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::existe(const QString &secao, const QString &chave) const
{
    const int s = linhaDaSecao(secao);
    return s >= 0 && linhaDaChave(s, chave) >= 0;
}

QString IniFile::le(const QString &secao, const QString &chave, const QString &padrao) const
{
    const int s = linhaDaSecao(secao);
    if (s < 0)
        return padrao;
    const int k = linhaDaChave(s, chave);
    if (k < 0)
        return padrao;
    const QString &l = m_linhas[k];
    // Cuts at the first "=", so "filtro = a=b" gives "a=b". A key with nothing after the sign
    // gives empty text, not "padrao".
    return l.mid(l.indexOf(u'=') + 1).trimmed();
}

void IniFile::escreve(const QString &secao, const QString &chave, const QString &valor)
{
    int s = linhaDaSecao(secao);
    if (s < 0) {
        // Sets the new section apart with a blank line, unless the file is empty or already ends
        // in one.
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty())
            m_linhas.append(QString());
        m_linhas.append(u'[' + secao + u']');
        m_linhas.append(chave + u'=' + valor);
        return;
    }
    const int k = linhaDaChave(s, chave);
    if (k >= 0) {
        // Keep the key's spelling as the file has it.
        const QString &l = m_linhas[k];
        // The spaces around the name and the sign go: "Porta = 3306" becomes "Porta=3307".
        m_linhas[k] = l.left(l.indexOf(u'=')).trimmed() + u'=' + valor;
        return;
    }
    // Append after the section's last non-empty line.
    int fim = s;
    // Starting from the header puts the first key of an empty section right under it. Blank lines
    // before the next section stay below the new key.
    for (int i = s + 1; i < m_linhas.size() && !ehSecao(m_linhas[i]); ++i)
        if (!m_linhas[i].trimmed().isEmpty())
            fim = i;
    m_linhas.insert(fim + 1, chave + u'=' + valor);
}

QString leIni(const QString &caminho, const QString &secao, const QString &chave, const QString &padrao)
{
    IniFile ini(caminho);
    // The result can be ignored: a refused file leaves no lines, so le gives "padrao".
    ini.carrega();
    return ini.le(secao, chave, padrao);
}

bool escreveIni(const QString &caminho, const QString &secao, const QString &chave, const QString &valor)
{
    IniFile ini(caminho);
    // Stops before a refused file is touched; a missing one loads as empty and is created by
    // grava.
    if (!ini.carrega())
        return false;
    ini.escreve(secao, chave, valor);
    return ini.grava();
}

QString valorConexaoInvalido(const QString &servidor, const QString &porta)
{
    bool nomeOk = !servidor.trimmed().isEmpty();
    // One bad character makes the result false for good. The colon is accepted, so "::1" passes.
    for (const QChar c : servidor.trimmed())
        nomeOk = nomeOk && (c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':');
    if (!nomeOk)
        return QStringLiteral("O valor Servidor=\"%1\" não é um nome de servidor").arg(servidor);
    bool ok = false;
    const int n = porta.trimmed().toInt(&ok);
    // Ports 1 to 65535 pass; toInt clears "ok" for text such as "33o6" and for an empty value.
    if (!ok || n <= 0 || n > 65535)
        return QStringLiteral("O valor Porta=\"%1\" não é um número de porta").arg(porta);
    return QString();
}
