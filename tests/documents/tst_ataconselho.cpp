// The class-council minutes: names in title case and series in words, the students of the
// year's council rows (once each, grouped by class), the one paragraph, and the window that
// writes a new .odt file at each press, read back from the documents folder.
#include "../grades/ApoioNotas.h"
#include "ApoioPlanilha.h"
#include "AtaConselho.h"
#include "JanelasDocumentos.h"
#include "Mensagens.h"
#include "PastaDocumentos.h"
#include "Planilha.h"
#include "RegistroJanelas.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;
using AtaConselho::AlunoConselho;

namespace {
// initTestCase() opens this connection through outraConexao() and cleanupTestCase() removes it by
// the same name, so both must go on using this constant.
const QString ConexaoTeste = QStringLiteral("ADConnection");

// The paragraphs of an .odt file's content.xml: each one's text (runs of blanks written out),
// its paragraph properties and the text properties of its first run, by attribute name
// ("fo:font-size").
struct ParagrafoLido
{
    QString texto;
    // Comes out empty when the paragraph names a style that content.xml does not define, since the
    // look-up in paragrafos() then yields a default hash.
    QHash<QString, QString> paragrafo;
    // Also empty when no span of the paragraph names a style. An attribute the writer left out is
    // missing here too, so the checks pass a default such as "normal" or "none" to value().
    QHash<QString, QString> letra;
};

// Works in two passes: the stream gathers style definitions and raw paragraphs with their style
// names, and the names are resolved only after the last element. A failure fills *erro and returns
// an empty list; success leaves *erro as it was, so callers hand in a fresh string.
QList<ParagrafoLido> paragrafos(const QString &arquivo, QString *erro)
{
    const QByteArray xml = PlanilhaLida::parte(arquivo, QStringLiteral("content.xml"));
    if (xml.isEmpty()) {
        *erro = QStringLiteral("content.xml ausente em ") + arquivo;
        return {};
    }
    // Style name, then attribute name, then value. Text and paragraph properties of one style
    // share the inner hash; their attribute names keep them apart.
    QHash<QString, QHash<QString, QString>> estilos;
    // Name of the style:style element opened last. The properties elements carry no name of their
    // own, so their attributes are filed under this one.
    QString estilo;
    // A paragraph as met in the stream, with styles still held by name.
    struct Bruto
    {
        QString texto, estiloParagrafo, estiloLetra;
    };
    QList<Bruto> brutos;
    QXmlStreamReader r(xml);
    // True between the start and the end of a text:p. It keeps character data and blanks outside
    // paragraphs from reaching brutos.last(), which needs at least one entry.
    bool noParagrafo = false;
    while (!r.atEnd()) {
        r.readNext();
        // The name is compared with its prefix as written in the file ("text:p"); the namespace
        // address is not looked at.
        const QString nome = r.qualifiedName().toString();
        if (r.isStartElement()) {
            const QXmlStreamAttributes a = r.attributes();
            if (nome == QLatin1String("style:style"))
                estilo = a.value(QLatin1String("style:name")).toString();
            else if (nome == QLatin1String("style:text-properties")
                     || nome == QLatin1String("style:paragraph-properties"))
                for (const QXmlStreamAttribute &x : a)
                    estilos[estilo].insert(x.qualifiedName().toString(), x.value().toString());
            else if (nome == QLatin1String("text:p")) {
                // The letter style starts empty and the first span that names one fills it; later
                // spans find it filled and leave it alone. So a paragraph with several formats
                // reports the first.
                brutos.append({{}, a.value(QLatin1String("text:style-name")).toString(), {}});
                noParagrafo = true;
            } else if (nome == QLatin1String("text:span") && noParagrafo && brutos.last().estiloLetra.isEmpty())
                brutos.last().estiloLetra = a.value(QLatin1String("text:style-name")).toString();
            else if (nome == QLatin1String("text:s") && noParagrafo)
                brutos.last().texto += QString(
                    a.hasAttribute(QLatin1String("text:c")) ? a.value(QLatin1String("text:c")).toInt() : 1, u' ');
        } else if (r.isEndElement() && nome == QLatin1String("text:p")) {
            noParagrafo = false;
        } else if (r.isCharacters() && noParagrafo) {
            // Text is appended because a paragraph can arrive in pieces, split by spans and by
            // text:s. That element stands for a run of blanks: text:c="3" adds three, and without
            // text:c it adds one.
            brutos.last().texto += r.text();
        }
    }
    // atEnd() also turns true on a parse error, so without this check a damaged file would pass
    // for one with fewer paragraphs.
    if (r.hasError()) {
        *erro = r.errorString();
        return {};
    }
    QList<ParagrafoLido> p;
    for (const Bruto &b : brutos)
        p.append({b.texto, estilos.value(b.estiloParagrafo), estilos.value(b.estiloLetra)});
    return p;
}

// The .odt files of the documents folder, by name.
QStringList documentos()
{
    // Name order puts "2026 (2).odt" before "2026.odt", because a blank sorts before a dot. A
    // folder that does not exist gives an empty list.
    return QDir(PastaDocumentos::pasta()).entryList({QStringLiteral("*.odt")}, QDir::Files, QDir::Name);
}
} // namespace

// Qt Test calls the slots in the order declared, with init() before and cleanup() after each data
// row as well as each plain test. Every case therefore starts from the same rows, an absent
// documents folder and an opener that succeeds.
class TesteAtaConselho : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void capitalizaNome_data();
    void capitalizaNome();
    void seriePorExtenso_data();
    void seriePorExtenso();
    void alunosDoAno();
    void textoUnico();
    void documentoGravado();
    void semConselhoNoAno();
    void falhas();
    void janelaMantida();

private:
    // Held by pointer so that cleanupTestCase() can destroy it at a chosen moment, before the
    // connection is removed.
    std::unique_ptr<BancoTeste> m_banco;
    // Paths handed to the opener set in initTestCase(), in the order of the calls.
    QStringList m_abertos;
    // What that opener answers. It is read at the moment of the call, so a test can switch it to
    // false while its window is already open.
    bool m_abre = true;
};

void TesteAtaConselho::initTestCase()
{
    // Switched on before any other step, so that every QStandardPaths look-up of the run is made
    // in the same mode.
    QStandardPaths::setTestModeEnabled(true);
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
    // Replaces the launch of a desktop application: the path is recorded and m_abre is returned.
    // The lambda holds this object, so cleanupTestCase() takes it out again.
    Planilha::defineAbridor([this](const QString &a) {
        m_abertos << a;
        return m_abre;
    });
}

void TesteAtaConselho::cleanupTestCase()
{
    Planilha::defineAbridor({});
    QDir(PastaDocumentos::pasta()).removeRecursively();
    // The database object goes before removeDatabase(), because Qt warns about a connection
    // removed while something still uses it.
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteAtaConselho::init()
{
    // The year is set after the reset, so it stands whatever the reset puts in the context; 2026
    // is the year of the council rows below.
    Contexto().reinicia();
    Contexto().AnoBase = 2026;
    m_abertos.clear();
    m_abre = true;
    // Two removals for two cases: the first deletes a folder with its files, the second a plain
    // file of that name, which falhas() creates and would leave behind if it stopped halfway.
    QDir(PastaDocumentos::pasta()).removeRecursively();
    QFile::remove(PastaDocumentos::pasta());
    for (const char *t : {"taluno", "tturma", "tmatricula1", "tconceitos", "tempresa"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // The council rows of 2026 decide who is listed: 000001 to 000005 and 000009. FABIO has an
    // enrolment but no council row, and GIL's row is of 2025, so neither may appear.
    QVERIFY(executa(
        *m_banco,
        {"insert into tempresa (Empresa) values ('ESCOLA MUNICIPAL TESTE')",
         "insert into tturma (Codigo, Descricao) values ('000001', '6º ANO A'), ('000002', '7º ANO B'), "
         "('000003', 'EJA III')",
         "insert into taluno (Codigo, Aluno) values ('000001', 'BRUNO LIMA'), ('000002', 'ANA DA SILVA'), "
         "('000003', 'CARLA DIAS'), ('000004', 'DIEGO DOS ANJOS'), ('000005', 'ELISA E COSTA'), "
         "('000006', 'FABIO SEM CONSELHO'), ('000007', 'GIL DE OUTRO ANO')",
         // ELISA: two enrolments in the year, the first (lower key) in 6º ANO A; DIEGO: only in 2025;
         // 000009 has council rows but no register
         "insert into tmatricula1 (Codigo, Aluno, Turma, Ano) values "
         "(10, '000001', '000001', 2026), (11, '000002', '000002', 2026), (12, '000003', '000002', 2026), "
         "(13, '000004', '000001', 2025), (15, '000005', '000003', 2026), (14, '000005', '000001', 2026), "
         "(16, '000006', '000001', 2026), (17, '000007', '000002', 2025)",
         // BRUNO in three subjects; CARLA only failed by the council: listed all the same
         "insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values "
         "(2026, '000001', '000001', 'APR'), (2026, '000001', '000002', 'APR'), (2026, '000001', '000003', 'REP'), "
         "(2026, '000002', '000001', 'APR'), (2026, '000003', '000001', 'REP'), (2026, '000004', '000001', 'APR'), "
         "(2026, '000005', '000002', 'APR'), (2026, '000009', '000001', 'APR'), (2025, '000007', '000001', 'APR')"}));
}

// Done here and not at the end of the tests because a failed QVERIFY returns early; windows kept
// by the registry would otherwise pass into the next case.
void TesteAtaConselho::cleanup() { RegistroJanelas::limpa(); }

// The rule the rows pin down: each word gets a capital and the rest in lower case, except that da,
// de, do, das, dos and e stay lower between two other words.
void TesteAtaConselho::capitalizaNome_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("partículas") << "ANA DA SILVA E COSTA"
                                << "Ana da Silva e Costa";
    QTest::newRow("dos") << "MARIA DOS ANJOS"
                         << "Maria dos Anjos";
    QTest::newRow("de, do, das") << "JOSÉ DE SOUZA DO VALE DAS NEVES"
                                 << "José de Souza do Vale das Neves";
    // Only the first character of a word is raised, so the letter after the apostrophe goes down.
    QTest::newRow("apóstrofo") << "D'ÁVILA"
                               << "D'ávila";
    QTest::newRow("minúsculas") << "joão das neves"
                                << "João das Neves";
    QTest::newRow("partícula no início") << "DA SILVA"
                                         << "Da Silva";
    // A particle in last place is capitalised like one in first place.
    QTest::newRow("partícula no fim") << "JOSE E"
                                      << "Jose E";
    // Particles are matched as whole words; a name that merely begins with "E" is untouched.
    QTest::newRow("nome começado por E") << "ELIANE EDUARDA"
                                         << "Eliane Eduarda";
    // Both blanks survive, and the particle after them is still recognised.
    QTest::newRow("dois brancos") << "ANA  DA SILVA"
                                  << "Ana  da Silva";
    QTest::newRow("acentos") << "ÍCARO ÂNGELO"
                             << "Ícaro Ângelo";
    QTest::newRow("vazio") << ""
                           << "";
}

void TesteAtaConselho::capitalizaNome()
{
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    QCOMPARE(AtaConselho::CapitalizaNome(nome), esperado);
}

// Only "6º" to "9º" are turned into words; anything else is just put in lower case.
void TesteAtaConselho::seriePorExtenso_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sexto") << "6º ANO A"
                           << "sexto ano a";
    QTest::newRow("sétimo") << "7º ANO B"
                            << "sétimo ano b";
    QTest::newRow("oitavo") << "8º Ano"
                            << "oitavo ano";
    QTest::newRow("nono") << "9º ANO C"
                          << "nono ano c";
    QTest::newRow("quinto: só minúsculas") << "5º ANO A"
                                           << "5º ano a";
    QTest::newRow("sem série") << "EJA III"
                               << "eja iii";
    // The digit alone is not enough: without the ordinal sign nothing is replaced.
    QTest::newRow("sem o sinal º") << "7 ANO"
                                   << "7 ano";
    QTest::newRow("vazia") << ""
                           << "";
}

void TesteAtaConselho::seriePorExtenso()
{
    QFETCH(QString, turma);
    QFETCH(QString, esperado);
    QCOMPARE(AtaConselho::SeriePorExtenso(turma), esperado);
}

// Once each, by code, with the name and the class of the first enrolment of the year; none of
// another year's rows.
void TesteAtaConselho::alunosDoAno()
{
    QString erro;
    const QList<AlunoConselho> a = AtaConselho::CarregaAlunosConselho(m_banco->db(), 2026, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // ELISA gets 6º ANO A from key 14, although key 15 was inserted first. DIEGO has no enrolment
    // in 2026, so his class is empty; 000009 lacks a name as well. Those two share the empty
    // class, which ListaAlunos() prints first as ": ", with a bare ", " for the missing name.
    const QList<AlunoConselho> esperado{{"000001", "BRUNO LIMA", "6º ANO A"},    {"000002", "ANA DA SILVA", "7º ANO B"},
                                        {"000003", "CARLA DIAS", "7º ANO B"},    {"000004", "DIEGO DOS ANJOS", ""},
                                        {"000005", "ELISA E COSTA", "6º ANO A"}, {"000009", "", ""}};
    QCOMPARE(a, esperado);

    // by class and then by name; the students without class first, under ": "
    QCOMPARE(AtaConselho::ListaAlunos(a),
             QStringList({": ", ", ", "Diego dos Anjos, ", "sexto ano a: ", "Bruno Lima, ", "Elisa e Costa, ",
                          "sétimo ano b: ", "Ana da Silva, ", "Carla Dias, "}));
    // a class without series in words is only lower-cased
    QCOMPARE(AtaConselho::ListaAlunos({{"1", "ZÉ", "EJA III"}, {"2", "ÁLVARO", "EJA III"}}),
             QStringList({"eja iii: ", "Álvaro, ", "Zé, "}));
    // No students means no heading either, which lets the preamble meet the closing in
    // semConselhoNoAno().
    QCOMPARE(AtaConselho::ListaAlunos({}), QStringList());
}

void TesteAtaConselho::textoUnico()
{
    // the line breaks go and nothing takes their place; the lines keep their own blanks
    QCOMPARE(AtaConselho::TextoUnico(QStringLiteral("Às oito horas \nreuniram-se - "),
                                     {QStringLiteral("sexto ano a: "), QStringLiteral("Ana da Silva, ")},
                                     QStringLiteral("e nada mais.\r\nFim. ")),
             QStringLiteral("Às oito horas reuniram-se - sexto ano a: Ana da Silva, e nada mais.Fim. "));
    // every default line ends with a blank, the preamble with " - "
    for (const QString &t : {AtaConselho::PreambuloPadrao(), AtaConselho::RodapePadrao()})
        for (const QString &l : t.split(u'\n'))
            QVERIFY2(l.endsWith(u' '), qPrintable(l));
    // The class list follows directly after this dash, since TextoUnico() adds no separator of its
    // own.
    QVERIFY(AtaConselho::PreambuloPadrao().endsWith(QStringLiteral(" - ")));
}

// Two presses, two files, each opened; the file read back holds the title, the sub-title and the
// one paragraph with their formats.
void TesteAtaConselho::documentoGravado()
{
    // Made before the window so that messages shown while it is being built are collected too.
    Mensagens::Gravador msgs;
    TF_AtaConselho w;
    w.show();
    QCOMPARE(w.Edit1->text(), QStringLiteral("Ata do Conselho de Classe do Continuun Curricular 2020/2021"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("ESCOLA MUNICIPAL TESTE - Rede Municipal de Ensino"));

    // Enter moves on from an edit and starts a new line in a memo
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    // focusWidget() reports the child that last took the focus inside the window, so the check
    // does not depend on the window being active.
    QCOMPARE(w.focusWidget(), w.Edit2);
    w.Memo1->setPlainText(QStringLiteral("Às oito horas, "));
    // setPlainText() leaves the cursor at the start; without this move the line break and the
    // typed text would land before "Às oito horas, ".
    w.Memo1->moveCursor(QTextCursor::End);
    w.Memo1->setFocus();
    QTest::keyClick(w.Memo1, Qt::Key_Return);
    // The characters & and < have to be escaped in XML, so finding them again in the file proves
    // the text was encoded.
    QTest::keyClicks(w.Memo1, QStringLiteral("reuniram-se & <decidiram> - "));
    QCOMPARE(w.focusWidget(), w.Memo1);
    QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("Às oito horas, \nreuniram-se & <decidiram> - "));
    w.Memo2->setPlainText(QStringLiteral("e nada mais havendo, \nencerrou-se. "));
    w.Edit1->setText(QStringLiteral("Ata & Conselho  <2026>"));

    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // Read between the two presses, because the second one replaces the value.
    const QString primeiro = w.arquivoGravado();
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    const QString segundo = w.arquivoGravado();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(documentos(),
             QStringList({"Ata do Conselho de Classe 2026 (2).odt", "Ata do Conselho de Classe 2026.odt"}));
    // In the order of the presses, unlike documentos(), which sorts by name.
    QCOMPARE(m_abertos, QStringList({primeiro, segundo}));
    QCOMPARE(QFileInfo(primeiro).fileName(), QStringLiteral("Ata do Conselho de Classe 2026.odt"));

    // Traced: the preamble loses its break, ": " opens the group without class, ", " is 000009,
    // then Diego and the two classes follow. The closing joins in the same way.
    const QString paragrafo = QStringLiteral(
        "Às oito horas, reuniram-se & <decidiram> - : , Diego dos Anjos, sexto ano a: Bruno Lima, Elisa e Costa, "
        "sétimo ano b: Ana da Silva, Carla Dias, e nada mais havendo, encerrou-se. ");
    QCOMPARE(w.MemoTexto, paragrafo);
    // The second file must equal the first: a press that added to the text of the previous one
    // would show up here.
    for (const QString &arquivo : {primeiro, segundo}) {
        QString erro;
        const QList<ParagrafoLido> p = paragrafos(arquivo, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(p.size(), 3);
        QCOMPARE(p.at(0).texto, QStringLiteral("Ata & Conselho  <2026>"));
        QCOMPARE(p.at(1).texto, QStringLiteral("ESCOLA MUNICIPAL TESTE - Rede Municipal de Ensino"));
        QCOMPARE(p.at(2).texto, paragrafo);

        const auto &titulo = p.at(0).letra;
        QCOMPARE(titulo.value("fo:font-size"), QStringLiteral("14pt"));
        QCOMPARE(titulo.value("fo:font-weight"), QStringLiteral("bold"));
        QCOMPARE(titulo.value("style:text-underline-style"), QStringLiteral("solid"));
        // Written as "not italic" so that a missing attribute passes too.
        QVERIFY(titulo.value("fo:font-style") != QLatin1String("italic"));

        const auto &subtitulo = p.at(1).letra;
        QCOMPARE(subtitulo.value("fo:font-size"), QStringLiteral("14pt"));
        QCOMPARE(subtitulo.value("fo:font-weight"), QStringLiteral("bold"));
        QCOMPARE(subtitulo.value("fo:font-style"), QStringLiteral("italic"));
        QCOMPARE(subtitulo.value("style:text-underline-style", "none"), QStringLiteral("none"));

        const auto &corpo = p.at(2).letra;
        QCOMPARE(corpo.value("fo:font-family"), QStringLiteral("Arial"));
        QCOMPARE(corpo.value("fo:font-size"), QStringLiteral("11pt"));
        QCOMPARE(corpo.value("fo:font-weight", "normal"), QStringLiteral("normal"));
        QCOMPARE(corpo.value("fo:font-style", "normal"), QStringLiteral("normal"));
        QCOMPARE(corpo.value("style:text-underline-style", "none"), QStringLiteral("none"));
        // Alignment belongs to the paragraph, so it is looked up in paragrafo and not in letra.
        QCOMPARE(p.at(2).paragrafo.value("fo:text-align"), QStringLiteral("justify"));
        QVERIFY(p.at(0).paragrafo.value("fo:text-align") != QLatin1String("justify"));
    }

    // without a desktop application the window says where the file is
    m_abre = false;
    // Called directly to see the return value: true, because the file was written even though the
    // opener answered false.
    QVERIFY(w.BitBtn1Click());
    QCOMPARE(QFileInfo(w.arquivoGravado()).fileName(), QStringLiteral("Ata do Conselho de Classe 2026 (3).odt"));
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Documento gravado em ") + QDir::toNativeSeparators(w.arquivoGravado())});
}

// No council rows in the year: the preamble runs straight into the closing.
void TesteAtaConselho::semConselhoNoAno()
{
    // The rows from init() have council decisions for 2025 and 2026 only, so 2024 finds none.
    Contexto().AnoBase = 2024;
    Mensagens::Gravador msgs;
    TF_AtaConselho w;
    w.Memo1->setPlainText(QStringLiteral("Preâmbulo - "));
    w.Memo2->setPlainText(QStringLiteral("e encerrou-se. "));
    QVERIFY(w.BitBtn1Click());
    QVERIFY(w.TblAlunos.isEmpty());
    QString erro;
    const QList<ParagrafoLido> p = paragrafos(w.arquivoGravado(), &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(p.size(), 3);
    QCOMPARE(p.at(2).texto, QStringLiteral("Preâmbulo - e encerrou-se. "));
    QCOMPARE(QFileInfo(w.arquivoGravado()).fileName(), QStringLiteral("Ata do Conselho de Classe 2024.odt"));
}

// A folder that cannot be made, a table that cannot be read: the reason, no file, nothing opened.
void TesteAtaConselho::falhas()
{
    Mensagens::Gravador msgs;
    TF_AtaConselho w;

    // init() removed the folder itself, but its parent may not exist yet, and the blocking file
    // could not be created without it.
    QVERIFY(QDir().mkpath(QFileInfo(PastaDocumentos::pasta()).absolutePath()));
    QFile bloqueio(PastaDocumentos::pasta());
    QVERIFY(bloqueio.open(QIODevice::WriteOnly)); // a file where the folder goes
    bloqueio.close();
    QVERIFY(!w.BitBtn1Click());
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.textos().at(0).startsWith(QStringLiteral("Não foi possível criar a pasta ")),
             qPrintable(msgs.textos().at(0)));
    QVERIFY(w.arquivoGravado().isEmpty());
    QVERIFY(m_abertos.isEmpty());
    // The blocker goes before the second half, which would otherwise stop at the folder again and
    // never reach the missing table.
    QVERIFY(QFile::remove(PastaDocumentos::pasta()));

    msgs.limpa();
    QVERIFY(m_banco->exec(QStringLiteral("rename table tconceitos to tconceitos_fora")));
    // The result is kept and checked only after the table has its name back. A QVERIFY here would
    // return at once on failure, and the delete from tconceitos in init() would then fail for
    // every later test.
    const bool gravou = w.BitBtn1Click();
    QVERIFY(m_banco->exec(QStringLiteral("rename table tconceitos_fora to tconceitos")));
    QVERIFY(!gravou);
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(documentos().isEmpty());
    QVERIFY(m_abertos.isEmpty());
}

// Through the registry: closing hides the window, and the next opening shows the same window
// with the texts the user typed.
void TesteAtaConselho::janelaMantida()
{
    RegistraJanelasDocumentos();
    QWidget principal;
    // A QPointer turns null when its window is destroyed, which is how the last line tells a
    // hidden window from a deleted one.
    QPointer<TF_AtaConselho> primeira;
    // Queued before abre(), which returns only after the window closes; the timer fires in the
    // event loop that runs meanwhile.
    QTimer::singleShot(0, this, [&] {
        primeira = qobject_cast<TF_AtaConselho *>(RegistroJanelas::aberta(QStringLiteral("TF_AtaConselho")));
        QVERIFY(primeira && primeira->isVisible());
        primeira->Edit1->setText(QStringLiteral("Ata da reunião de dezembro"));
        primeira->Memo2->setPlainText(QStringLiteral("Encerrada às dez horas. "));
        QTest::mouseClick(primeira->BitBtn2, Qt::LeftButton);
    });
    QVERIFY(RegistroJanelas::abre(QStringLiteral("TF_AtaConselho"), &principal));
    // Checked again out here, since a QVERIFY inside the lambda leaves only the lambda.
    QVERIFY(primeira);
    QVERIFY(!primeira->isVisible());

    // Stays false if the second lambda does not run or finds another window, so the check after
    // abre() catches both.
    bool mesma = false;
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TF_AtaConselho *>(RegistroJanelas::aberta(QStringLiteral("TF_AtaConselho")));
        mesma = w == primeira.data();
        if (w) {
            QCOMPARE(w->Edit1->text(), QStringLiteral("Ata da reunião de dezembro"));
            QCOMPARE(w->Memo2->toPlainText(), QStringLiteral("Encerrada às dez horas. "));
            // Closes with Escape, where the first opening used the button.
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    QVERIFY(RegistroJanelas::abre(QStringLiteral("TF_AtaConselho"), &principal));
    QVERIFY(mesma);
    // Emptying the registry destroys the kept window. cleanup() calls limpa() once more, on a
    // registry already empty.
    RegistroJanelas::limpa();
    QVERIFY(!primeira);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TesteAtaConselho)
#include "tst_ataconselho.moc"
