#include "DocumentoOdt.h"

#include "PastaDocumentos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <algorithm>
#include <vector>
#include <zip.h>

namespace DocumentoOdt {

namespace {

// One entry of a zip archive, as read.
struct Entrada
{
    QByteArray nome;
    QByteArray dados;
    bool pasta = false;
};

// A template larger than this is not a letter template: it is refused instead of read whole.
constexpr zip_uint64_t kLimiteEntrada = 64ull * 1024 * 1024;

QString nomeModelo(const QString &modelo) { return QDir::toNativeSeparators(modelo); }

// The entries of the archive `arquivo` in their order; false when it is not a readable zip.
bool leArquivo(const QString &arquivo, std::vector<Entrada> *entradas)
{
    int codigo = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &codigo);
    if (!z)
        return false;
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)
            || st.size > kLimiteEntrada) {
            ok = false;
            break;
        }
        Entrada e;
        e.nome = QByteArray(st.name);
        e.pasta = e.nome.endsWith('/');
        if (!e.pasta) {
            zip_file_t *f = zip_fopen_index(z, i, 0);
            if (!f) {
                ok = false;
                break;
            }
            e.dados.resize(qsizetype(st.size));
            const zip_int64_t lidos = st.size ? zip_fread(f, e.dados.data(), st.size) : 0;
            zip_fclose(f);
            ok = lidos == zip_int64_t(st.size);
        }
        entradas->push_back(std::move(e));
    }
    zip_discard(z);
    return ok;
}

// A zip archive of `entradas`, in their order, built in memory. The entry "mimetype" is stored
// uncompressed, as a document reader looks for it at the start of the file.
QByteArray montaArquivo(const std::vector<Entrada> &entradas)
{
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t *fonte = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!fonte)
        return {};
    zip_t *z = zip_open_from_source(fonte, ZIP_TRUNCATE, &erro);
    if (!z) {
        zip_source_free(fonte);
        return {};
    }
    // the archive frees its source when closed: one more reference keeps the bytes to read
    zip_source_keep(fonte);
    bool ok = true;
    for (const Entrada &e : entradas) {
        zip_int64_t indice;
        if (e.pasta) {
            indice = zip_dir_add(z, e.nome.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t *dados = zip_source_buffer(z, e.dados.constData(), zip_uint64_t(e.dados.size()), 0);
            indice = dados ? zip_file_add(z, e.nome.constData(), dados, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            if (dados && indice < 0)
                zip_source_free(dados);
            if (indice >= 0)
                zip_set_file_compression(z, zip_uint64_t(indice), e.nome == "mimetype" ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                         0);
        }
        if (indice < 0) {
            ok = false;
            break;
        }
    }
    // a failed zip_close leaves the archive open: it is then discarded
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(fonte);
        return {};
    }
    QByteArray r;
    if (zip_source_open(fonte) == 0) {
        zip_source_seek(fonte, 0, SEEK_END);
        const zip_int64_t tamanho = zip_source_tell(fonte);
        zip_source_seek(fonte, 0, SEEK_SET);
        if (tamanho > 0) {
            r.resize(qsizetype(tamanho));
            if (zip_source_read(fonte, r.data(), zip_uint64_t(tamanho)) != tamanho)
                r.clear();
        }
        zip_source_close(fonte);
    }
    zip_source_free(fonte);
    return r;
}

// `xml` with every marker replaced in one left-to-right pass.
QString substituiMarcas(const QString &xml, const Marcas &marcas)
{
    // the markers as they stand in the XML, longest first so the longer wins at one place
    std::vector<std::pair<QString, QString>> m;
    QString iniciais;
    for (const auto &[marca, valor] : marcas) {
        if (marca.isEmpty())
            continue;
        m.emplace_back(textoXml(marca), textoXml(valor));
        if (!iniciais.contains(m.back().first.front()))
            iniciais += m.back().first.front();
    }
    std::stable_sort(m.begin(), m.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QString r;
    r.reserve(xml.size());
    qsizetype i = 0;
    while (i < xml.size()) {
        bool trocou = false;
        if (iniciais.contains(xml.at(i))) {
            for (const auto &[marca, valor] : m)
                if (QStringView(xml).sliced(i).startsWith(marca)) {
                    r += valor;
                    i += marca.size();
                    trocou = true;
                    break;
                }
        }
        if (!trocou)
            r += xml.at(i++);
    }
    return r;
}

} // namespace

QString textoXml(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 16);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'<': r += QLatin1String("&lt;"); break;
        case u'>': r += QLatin1String("&gt;"); break;
        case u'"': r += QLatin1String("&quot;"); break;
        case u'\'': r += QLatin1String("&apos;"); break;
        default:
            // XML 1.0 holds no control character but tab, line feed and carriage return, and
            // no U+FFFE/U+FFFF
            if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE
                || c.unicode() == 0xFFFF)
                break;
            r += c;
        }
    }
    return r;
}

bool preenche(const QString &modelo, const Marcas &marcas, const QString &caminho, QString *erro)
{
    auto falha = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    if (!QFileInfo(modelo).isFile())
        return falha(QStringLiteral("O modelo ") + nomeModelo(modelo) + QStringLiteral(" não foi encontrado."));
    std::vector<Entrada> entradas;
    const auto conteudo = [&]() -> Entrada * {
        for (Entrada &e : entradas)
            if (e.nome == "content.xml")
                return &e;
        return nullptr;
    };
    if (!leArquivo(modelo, &entradas) || !conteudo())
        return falha(QStringLiteral("O modelo ") + nomeModelo(modelo)
                     + QStringLiteral(" não pôde ser lido: não é um documento .odt válido."));
    // a reader finds the type of the document in the first entry, whatever the template's order
    std::stable_partition(entradas.begin(), entradas.end(), [](const Entrada &e) { return e.nome == "mimetype"; });
    Entrada *c = conteudo();
    c->dados = substituiMarcas(QString::fromUtf8(c->dados), marcas).toUtf8();
    const QByteArray dados = montaArquivo(entradas);
    if (dados.isEmpty())
        return falha(QStringLiteral("Não foi possível montar o documento ") + QDir::toNativeSeparators(caminho)
                     + QStringLiteral("."));
    return PastaDocumentos::grava(caminho, dados, erro);
}

bool grava(const QTextDocument &documento, const QString &caminho, QString *erro)
{
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter escritor(&buffer, QByteArrayLiteral("odf"));
    if (!escritor.write(&documento) || dados.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível montar o documento ") + QDir::toNativeSeparators(caminho)
                    + QStringLiteral(".");
        return false;
    }
    buffer.close();
    return PastaDocumentos::grava(caminho, dados, erro);
}

} // namespace DocumentoOdt
