#include "IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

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

bool ehComentario(const QString &t)
{
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

} // namespace

IniFile::IniFile(QString caminho) : m_caminho(std::move(caminho)) {}

bool IniFile::carrega()
{
    m_linhas.clear();
    QFile f(m_caminho);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // Files edited by hand on other systems may be in Latin-1; UTF-8 otherwise.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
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
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(texto().toUtf8());
    return f.commit();
}

int IniFile::linhaDaSecao(const QString &secao) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (ehSecao(m_linhas[i]) && nomeSecao(m_linhas[i]).compare(secao, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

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
    return l.mid(l.indexOf(u'=') + 1).trimmed();
}

void IniFile::escreve(const QString &secao, const QString &chave, const QString &valor)
{
    int s = linhaDaSecao(secao);
    if (s < 0) {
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
        m_linhas[k] = l.left(l.indexOf(u'=')).trimmed() + u'=' + valor;
        return;
    }
    // Append after the section's last non-empty line.
    int fim = s;
    for (int i = s + 1; i < m_linhas.size() && !ehSecao(m_linhas[i]); ++i)
        if (!m_linhas[i].trimmed().isEmpty())
            fim = i;
    m_linhas.insert(fim + 1, chave + u'=' + valor);
}

QString leIni(const QString &caminho, const QString &secao, const QString &chave, const QString &padrao)
{
    IniFile ini(caminho);
    ini.carrega();
    return ini.le(secao, chave, padrao);
}

bool escreveIni(const QString &caminho, const QString &secao, const QString &chave, const QString &valor)
{
    IniFile ini(caminho);
    if (!ini.carrega())
        return false;
    ini.escreve(secao, chave, valor);
    return ini.grava();
}
