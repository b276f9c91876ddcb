/*
 * Prints report cards from a seeded test database and checks what reaches the page: texts,
 * colours, signatures, the overall situation and the text of the PDF. The data is built once, and
 * a fresh window, context and message recorder are set up before each test and each data row.
 * Tests of the window go through imprime, which picks a student in the list, presses the print
 * button and hands back the drawn items, later grouped by id. The last two tests skip that path
 * and take rows from leNotas through MontaBoletimAluno into TF_RNota1. The database is shared, so
 * a test that changes rows needed later has to put them back.
 */
#include "ApoioImpressao.h"
#include "ApoioNotas.h"
#include "Boletim.h"
#include "CasosCalculoNotas.h"
#include "Contexto.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioNotas;
using namespace TextosResultado;

namespace {

// The items of one id, by data row: row -> (text, colour).
QMap<int, QPair<QString, QColor>> porLinha(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    // QMap iterates by key, so a caller that walks the result gets the items in row order,
    // whatever order they were drawn in. If an id is drawn twice in the same data row, insert
    // keeps the later item.
    QMap<int, QPair<QString, QColor>> r;
    for (const Relatorio::Desenhado &d : ApoioImpressao::comId(itens, id))
        r.insert(d.linha, {d.texto, d.cor});
    return r;
}

// Samples the centre pixel, which for a 20 by 10 picture from figura is (10, 5), inside the
// coloured block. Bytes that do not load give an invalid QColor, so a missing picture cannot
// compare equal to a real colour.
QColor corDe(const QByteArray &png)
{
    QImage i;
    return i.loadFromData(png) ? i.pixelColor(i.width() / 2, i.height() / 2) : QColor();
}

// A picture with a white frame: the frame must come out transparent.
QByteArray figura(QColor cor)
{
    // The block painted below covers x 5 to 14 and y 3 to 6. That leaves the corner (0, 0) white
    // for the transparency check and the centre coloured for corDe. PNG is lossless, so decoding
    // gives back exactly the painted colour.
    QImage i(20, 10, QImage::Format_RGB32);
    i.fill(Qt::white);
    for (int y = 3; y < 7; ++y)
        for (int x = 5; x < 15; ++x)
            i.setPixelColor(x, y, cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

} // namespace

// Qt Test runs the private slots in declaration order, which matters for the shared database:
// mediasDaTabelaDeCasos leaves its class, students and marks behind, and after it comes only
// mediaPelosPeriodosDoAno, which works in the year 2019. The slots ending in _data are not tests;
// they supply the rows for the slot of the same name without the suffix.
class TesteBoletim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void boletimPorItem();
    void referenciaEPdf();
    void parcialEAssinaturas();
    void assinaturasPorAssinante();
    void assinaturaDoViceNaJanela();
    void semNotas();
    void listaComReservaNasNotas();
    void limitesDoAnoImpresso();
    void aprovacaoCorr_data();
    void aprovacaoCorr();
    void mediasDaTabelaDeCasos();
    void mediaPelosPeriodosDoAno_data();
    void mediaPelosPeriodosDoAno();

private:
    // prints the card of the student through the window and returns its items
    QList<Relatorio::Desenhado> imprime(const QString &aluno, TF_Boletim *janela = nullptr);

    // Opened once in initTestCase and kept for the whole run. Members are destroyed in reverse
    // order, so the database, declared first, outlives a window that uses its connection.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TF_Boletim> m_janela;
    std::unique_ptr<Mensagens::Gravador> m_mensagens;
};

// Fills the tables that all the tests read. Every step sits in a QVERIFY, and a failure in
// initTestCase keeps Qt Test from running the tests on half-filled tables.
void TesteBoletim::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
    // Year 2023 has the thresholds 5 / 5 and 2022 has 9 / 9, so limits taken from the wrong year
    // would show, for instance as a red 7.5. Class 000001 lists subjects 000001 to 000005 and not
    // 000006, which keeps ANA's GEOGRAFIA marks off the card. Dispensa01 exempts her from 000002.
    // No tipounidade is given, and the 2023 averages expected below are sums divided by five.
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                        "('000004', 'CIÊNCIAS', 'CIE', 'S', 'D'), ('000005', 'HISTÓRIA', 'HIS', 'S', 'E'), "
                        "('000006', 'GEOGRAFIA', 'GEO', 'S', 'F')"),
         QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', 'CORREÇÃO DE FLUXO')"),
         QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE) values "
                        "(2023, 5, 5, 75, 200, '2023-02-01'), (2022, 9, 9, 75, 200, '2022-02-01')"),
         QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values (1, '000001', '000001'), "
                        "(2, '000001', '000002'), (3, '000001', '000003'), (4, '000001', '000004'), "
                        "(5, '000001', '000005'), (6, '000003', '000001'), (7, '000003', '000002')"),
         QStringLiteral("update taluno set Dispensa01 = '000002' where Codigo = '000001'"),
         QStringLiteral("insert into taluno (Codigo, Aluno) values ('000005', 'EDUARDO')")}));
    // EDUARDO (000005) gets no enrolment, so the list can find him only through his grade row.
    // DANIEL (000004) is enrolled but gets no marks, which gives the case of a card with nothing
    // to print.
    for (auto [a, t] : {std::pair{"000001", "000001"}, std::pair{"000002", "000003"}, std::pair{"000003", "000003"},
                        std::pair{"000004", "000001"}})
        QVERIFY(matricula(*m_banco, QLatin1String(a), QLatin1String(t)));
    // Has to follow the enrolments, since it joins on their codes to copy the student and class
    // names into them.
    QVERIFY(m_banco->exec(QStringLiteral("update tmatricula1 m join taluno a on a.Codigo = m.Aluno join tturma t on "
                                         "t.Codigo = m.Turma set m.Aluno1 = a.Aluno, m.Turma1 = t.Descricao")));
    // ANA's grade rows: a mark of 0, a period mark of 4.96, an exempt subject, final
    // averages of 4.96 and 4.94 with final exams of the same, a council mark and a subject
    // outside the curriculum
    QVERIFY(m_banco->exec(QStringLiteral(
        "insert into tnota (Codigo, Ano, Aluno, Aluno1, Turma, Turma1, Diciplina, Diciplina1, Nota1, Nota2, Nota3, "
        "Nota4, Nota5, ProvaFinal, F1, F2, CH1, CH2) values "
        "(1, 2023, '000001', 'ANA', '000001', '1º ANO A', '000001', 'MATEMÁTICA', 7.5, 0, null, 4.96, null, null, 2, "
        "0, 20, 20), "
        "(2, 2023, '000001', 'ANA', '000001', '1º ANO A', '000002', 'ARTES', 3, 8, null, null, null, null, 1, null, "
        "10, 10), "
        "(3, 2023, '000001', 'ANA', '000001', '1º ANO A', '000003', 'PORTUGUÊS', 9.9, 9.9, 5, null, null, 4.96, null, "
        "null, null, null), "
        "(4, 2023, '000001', 'ANA', '000001', '1º ANO A', '000004', 'CIÊNCIAS', 9.9, 9.8, 5, null, null, 4.94, null, "
        "null, null, null), "
        "(5, 2023, '000001', 'ANA', '000001', '1º ANO A', '000005', 'HISTÓRIA', 2, 2, 2, null, null, null, null, null, "
        "null, null), "
        "(6, 2023, '000001', 'ANA', '000001', '1º ANO A', '000006', 'GEOGRAFIA', 8, 8, 8, 8, 8, null, null, null, "
        "null, null), "
        // BRUNO and CARLA in the CORR class: both approved, BRUNO by the council
        "(7, 2023, '000002', 'BRUNO', '000003', 'CORREÇÃO DE FLUXO', '000001', 'MATEMÁTICA', 8, 8, 8, 8, 8, null, "
        "null, null, null, null), "
        "(8, 2023, '000003', 'CARLA', '000003', 'CORREÇÃO DE FLUXO', '000001', 'MATEMÁTICA', 8, 8, 8, 8, 8, null, "
        "null, null, null, null), "
        // EDUARDO: grade rows without an enrolment
        "(9, 2023, '000005', 'EDUARDO', '000001', '1º ANO A', '000001', 'MATEMÁTICA', 6, 6, 6, 6, 6, null, null, "
        "null, null, null)")));
    // The council mark of 6 turns ANA's HISTÓRIA, whose own average is (2 + 2 + 2) / 5 = 1.2, into
    // an approval. BRUNO's decision brings the council wording to a student whose marks of 8 pass
    // by themselves.
    QVERIFY(m_banco->exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
                                         "(2023, '000001', '000005', 'APR', 6), (2023, '000002', '000001', 'APR', 7)")));
    QVERIFY(m_banco->exec(QStringLiteral(
        "update tempresa set Empresa = 'ESCOLA MUNICIPAL MODELO', Cabecalho1 = 'PREFEITURA MUNICIPAL', Cabecalho2 = "
        "'SECRETARIA DE EDUCAÇÃO', Rua = 'RUA A, 10', Bairro = 'CENTRO', Cidade = 'VILA NOVA', Estado = 'SP', Cep = "
        "'01000-000', CGC = '00.000.000/0001-00', Telefone = '(11) 5555-0000', Secretario = 'SÉRGIO SECRETÁRIO', "
        "SecretarioRegN = 'S-1', SecretarioAutN = 'SA-1', Diretor = 'DALVA DIRETORA', DiretorRegN = 'D-1', "
        "DiretorAutN = 'DA-1', subdiretor = 'VÍTOR VICE', subdiretorregn = 'V-1', subdiretorautn = 'VA-1'")));
    // The pictures are binary, so they go in as bound values and not in the SQL text. Blue stands
    // for the secretary, red for the director and green for the vice-director, so one pixel tells
    // whose picture was used.
    QSqlQuery q(m_banco->db());
    QVERIFY(q.prepare(QStringLiteral("update tempresa set as_secretario = :s, as_diretor = :d, as_subdiretor = :v")));
    q.bindValue(QStringLiteral(":s"), figura(Qt::blue));
    q.bindValue(QStringLiteral(":d"), figura(Qt::red));
    q.bindValue(QStringLiteral(":v"), figura(Qt::green));
    QVERIFY(q.exec());
}

// The context outlives a single test, so it is reset before the year and the user type are set.
// Both are in place before the window is created, so it finds them from its construction on.
void TesteBoletim::init()
{
    // Created before the window so that it is already there when the window opens. It starts empty
    // for each test, which semNotas needs because it compares the whole list of messages.
    m_mensagens = std::make_unique<Mensagens::Gravador>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    m_janela = std::make_unique<TF_Boletim>(nullptr, m_banco->nomeConexao());
    // The unique_ptr owns the window. With WA_DeleteOnClose set, closing the window would delete
    // it and leave m_janela to delete it a second time.
    m_janela->setAttribute(Qt::WA_DeleteOnClose, false);
    m_janela->show();
}

// The window goes first, so the recorder is still in place while the window is torn down.
void TesteBoletim::cleanup()
{
    m_janela.reset();
    m_mensagens.reset();
}

// Works on the given window, or on m_janela when none is passed. An empty list has two causes: the
// code is not in the grid, or the click produced no report, as for a student without marks or when
// the approval panel opens first. Options such as the signer or the partial card must be set
// before the call, because the report is made during the click.
QList<Relatorio::Desenhado> TesteBoletim::imprime(const QString &aluno, TF_Boletim *janela)
{
    TF_Boletim *j = janela ? janela : m_janela.get();
    // A filter left from earlier typing could hide the student, so it is cleared before the list
    // is filled again.
    j->EdFiltro->clear();
    j->PreencheLista();
    bool achou = false;
    for (int i = 0; i < j->Grade->model()->rowCount(); ++i)
        if (j->Grade->model()->index(i, 0).data().toString() == aluno) {
            // Making the cell current is what selects the student. The print button takes no code
            // of its own and works on this selection.
            j->Grade->setCurrentIndex(j->Grade->model()->index(i, 0));
            achou = true;
        }
    if (!achou)
        return {};
    j->BtImprimir->click();
    return j->impresso() ? j->impresso()->itens() : QList<Relatorio::Desenhado>{};
}

// Follows ANA's card column by column. Each expected list has one entry per printed subject, in
// the order of the first check, so index 1 is the exempt ARTES and index 4 is HISTÓRIA, decided by
// the council.
void TesteBoletim::boletimPorItem()
{
    const QList<Relatorio::Desenhado> itens = imprime(QStringLiteral("000001"));
    QVERIFY2(!itens.isEmpty(), qPrintable(m_mensagens->textos().join(u'|')));
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000001"));
    const auto id = ApoioImpressao::porId(itens);
    // subjects of the curriculum only, by code
    QCOMPARE(id.value("Diciplina1"),
             (QStringList{"MATEMÁTICA", "ARTES", "PORTUGUÊS", "CIÊNCIAS", "HISTÓRIA"}));
    QCOMPARE(id.value("Aluno1"), QStringList{"ANA"});
    QCOMPARE(id.value("Turma1"), QStringList{"1º ANO A"});
    // one decimal; 0 and empty print "-"; the exempt subject "DISP"
    QCOMPARE(id.value("Nota1"), (QStringList{"7.5", "DISP", "9.9", "9.9", "2.0"}));
    QCOMPARE(id.value("Nota2"), (QStringList{"-", "DISP", "9.9", "9.8", "2.0"}));
    QCOMPARE(id.value("Nota4"), (QStringList{"5.0", "DISP", "-", "-", "-"}));
    QCOMPARE(id.value("F1"), (QStringList{"2", "1", "-", "-", "-"}));
    QCOMPARE(id.value("F2"), (QStringList{"-", "-", "-", "-", "-"}));
    // exempt: empty averages; council: its mark in place of the final exam and average
    QCOMPARE(id.value("ProvaFinal"), (QStringList{"-", "", "5.0", "4.9", "6.0"}));
    // The sum is divided by five periods, empty ones included: MATEMÁTICA has 7.5 + 0 + 4.96 =
    // 12.46, and 12.46 / 5 = 2.49 prints as 2.5. PORTUGUÊS has 24.8 / 5 = 4.96 and CIÊNCIAS 24.7 /
    // 5 = 4.94. Their final exams carry the same values, so the two subjects fall on either side
    // of the rounding to 5.0.
    QCOMPARE(id.value("MediaFinal"), (QStringList{"2.5", "", "5.0", "4.9", "6.0"}));
    // The hours are CH1 + CH2, 20 + 20 for MATEMÁTICA and 10 + 10 for ARTES, so an exempt subject
    // still shows its hours and absences. Subjects with no counts at all print the dash.
    QCOMPARE(id.value("HorasAnual"), (QStringList{"40", "20", "-", "-", "-"}));
    QCOMPARE(id.value("Faltas"), (QStringList{"2", "1", "-", "-", "-"}));
    QCOMPARE(id.value("Resultado"), (QStringList{"REP", "DIS", "APR", "REP", "C.C"}));
    // The row held by the window keeps the whole text of the result, while the card prints only
    // DIS.
    QCOMPARE(m_janela->TblNotasAluno().value(1).value("Resultado").toString(), Dispensado);
    // a council approval beats the failed subject
    QCOMPARE(id.value("Situacao"), QStringList{AprovadoConselhoDeClasse});

    // red exactly where it belongs
    const QColor V(Qt::red), P(Qt::black);
    // Goes through porLinha, so the colours come in the same subject order as the text lists
    // above.
    auto cores = [&](const QString &campo) {
        QList<QColor> r;
        for (const auto &p : porLinha(itens, campo))
            r << p.second;
        return r;
    };
    QCOMPARE(cores("Nota1"), (QList<QColor>{P, V, P, P, V}));   // DISP keeps its mark's colour (3.0)
    // A period mark is compared as stored, and 4.96 is below 5.0 even though it prints as 5.0.
    // Averages and final exams are compared at one decimal, where 4.96 counts as 5.0 and 4.94 as
    // 4.9.
    QCOMPARE(cores("Nota4"), (QList<QColor>{V, P, P, P, P}));   // 4.96 at 5.0: a period mark is red
    QCOMPARE(cores("MediaFinal"), (QList<QColor>{V, P, P, V, P})); // 4.96 is not red, 4.94 is
    QCOMPARE(cores("ProvaFinal"), (QList<QColor>{P, P, P, V, P}));
    QCOMPARE(cores("Resultado"), (QList<QColor>{V, P, P, V, P}));
    QCOMPARE(ApoioImpressao::comId(itens, "Situacao").value(0).cor, P);
    // the director signs by default, with both pictures
    QCOMPARE(id.value("lbAssinante"), QStringList{"Diretor(a)"});
    QCOMPARE(id.value("Assinante"), QStringList{"DALVA DIRETORA"});
    QCOMPARE(ApoioImpressao::comId(itens, "imgSecretario").size(), 1);
    QCOMPARE(ApoioImpressao::comId(itens, "imgAssinante").size(), 1);
    // Printing writes the state of the signature box into the context, S when ticked.
    // parcialEAssinaturas checks the N.
    QCOMPARE(Contexto().AssinaturaDigital, QStringLiteral("S"));
    QCOMPARE(m_janela->previa()->windowTitle(), QStringLiteral("Boletim Escolar"));
}

// confereReferencia returns an empty text when the drawn items agree with the stored reference,
// and otherwise the text that QVERIFY2 shows. The PDF is then written from the same report object,
// so the second half covers the step from the drawn items to the text of a file.
void TesteBoletim::referenciaEPdf()
{
    const QList<Relatorio::Desenhado> itens = imprime(QStringLiteral("000001"));
    QVERIFY(!itens.isEmpty());
    const QString d = ApoioImpressao::confereReferencia(itens, QStringLiteral("grades/referencias/boletim_aluno.txt"));
    QVERIFY2(d.isEmpty(), qPrintable(d));

    // The directory and the PDF inside it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("boletim.pdf"));
    QVERIFY(m_janela->impresso()->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    for (const char *t : {"BOLETIM ESCOLAR", "ESCOLA MUNICIPAL MODELO", "ANA", "MATEMÁTICA", "7.5", "DISP",
                          "APROVADO(A) POR CONSELHO DE CLASSE", "Legenda: C.H - Carga Horária", "DALVA DIRETORA"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    // GEOGRAFIA has marks of 8, but it is not a subject of the class and must stay out of the file
    // too.
    QVERIFY(!texto.contains(QStringLiteral("GEOGRAFIA")));
}

// With the final box unticked, the situation is the partial-card text in black, even for ANA, who
// has a council approval. With the signature box unticked neither picture is drawn, yet the
// signer's label, name and numbers still are. The options are set once and hold for both prints,
// because both use the same window.
void TesteBoletim::parcialEAssinaturas()
{
    m_janela->CkFinal->setChecked(false);
    m_janela->CkAssinatura->setChecked(false);
    m_janela->RbVice->setChecked(true);
    const QList<Relatorio::Desenhado> itens = imprime(QStringLiteral("000004"));
    // DANIEL has no rows: nothing printed; ANA then
    QVERIFY(itens.isEmpty());
    const QList<Relatorio::Desenhado> ana = imprime(QStringLiteral("000001"));
    const auto id = ApoioImpressao::porId(ana);
    QCOMPARE(id.value("Situacao"), QStringList{BoletimParcial});
    QCOMPARE(ApoioImpressao::comId(ana, "Situacao").value(0).cor, QColor(Qt::black));
    QCOMPARE(Contexto().AssinaturaDigital, QStringLiteral("N"));
    QVERIFY(ApoioImpressao::comId(ana, "imgSecretario").isEmpty());
    QVERIFY(ApoioImpressao::comId(ana, "imgAssinante").isEmpty());
    QCOMPARE(id.value("lbAssinante"), QStringList{"Vice-Diretor(a)"});
    QCOMPARE(id.value("Assinante"), QStringList{"VÍTOR VICE"});
    QCOMPARE(id.value("AssinanteRegN"), QStringList{"V-1"});
    QCOMPARE(id.value("AssinanteAutN"), QStringList{"VA-1"});
}

// Tests the choice of pictures directly on the school record. The first flag turns digital
// signatures on and the second makes the vice-director the signer. esquerda is the secretary's
// picture and direita the signer's.
void TesteBoletim::assinaturasPorAssinante()
{
    const QVariantMap escola = ListaImpressa::escola(m_banco->db()).linha;
    const AssinaturasBoletim diretor = AssinaturasDoBoletim(escola, true, false);
    QCOMPARE(corDe(diretor.esquerda), QColor(Qt::blue));
    QCOMPARE(corDe(diretor.direita), QColor(Qt::red));
    // white is drawn transparent
    QImage i;
    QVERIFY(i.loadFromData(diretor.direita));
    QCOMPARE(i.pixelColor(0, 0).alpha(), 0);
    // the vice-director signs with the vice-director's picture, never the director's
    QCOMPARE(corDe(AssinaturasDoBoletim(escola, true, true).direita), QColor(Qt::green));
    // Without a vice-director's picture the right side must stay empty, because falling back to
    // the director's would put one person's signature above another's name. The change is made on
    // a copy of the map, so the database row is not touched.
    QVariantMap semVice = escola;
    semVice.insert(QStringLiteral("as_subdiretor"), QByteArray());
    QVERIFY(AssinaturasDoBoletim(semVice, true, true).direita.isEmpty());
    const AssinaturasBoletim nenhuma = AssinaturasDoBoletim(escola, false, false);
    QVERIFY(nenhuma.esquerda.isEmpty() && nenhuma.direita.isEmpty());
}

void TesteBoletim::assinaturaDoViceNaJanela()
{
    // a school record without the vice-director's picture: the vice-director's card shows
    // none above the name, the director's card shows the director's
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set as_subdiretor = null")));
    m_janela->RbVice->setChecked(true);
    const QList<Relatorio::Desenhado> vice = imprime(QStringLiteral("000001"));
    QCOMPARE(ApoioImpressao::porId(vice).value("Assinante"), QStringList{"VÍTOR VICE"});
    QCOMPARE(ApoioImpressao::comId(vice, "imgSecretario").size(), 1);
    QVERIFY(ApoioImpressao::comId(vice, "imgAssinante").isEmpty());
    m_janela->RbDiretor->setChecked(true);
    // The same window prints again after the signer is switched, which shows that the choice is
    // read at each print.
    const QList<Relatorio::Desenhado> diretor = imprime(QStringLiteral("000001"));
    QCOMPARE(ApoioImpressao::comId(diretor, "imgAssinante").size(), 1);

    // init does not rebuild the tables, so the picture is put back here for whatever runs next.
    QSqlQuery q(m_banco->db());
    QVERIFY(q.prepare(QStringLiteral("update tempresa set as_subdiretor = :v")));
    q.bindValue(QStringLiteral(":v"), figura(Qt::green));
    QVERIFY(q.exec());
}

// DANIEL is enrolled, so imprime finds him and the empty result comes from the missing marks and
// not from a failed search. Both messages are expected, in this order and with no others, and
// neither rows nor a preview may be left behind.
void TesteBoletim::semNotas()
{
    QVERIFY(imprime(QStringLiteral("000004")).isEmpty());
    QCOMPARE(m_mensagens->textos(), (QStringList{QStringLiteral("Não existe Notas Lançadas para serem exibidos para esse aluno."),
                                      QStringLiteral("Nenhuma nota registrada para o aluno!")}));
    QVERIFY(m_janela->TblNotasAluno().isEmpty());
    QVERIFY(!m_janela->previa());
}

// Checks where the list gets its students: the enrolments of the year, narrowed by class on
// request, and the grade book for a name without an enrolment. Column 0 of the grid is the code
// and column 1 the name.
void TesteBoletim::listaComReservaNasNotas()
{
    // the enrolments of the year, by name, with the current name from the register
    m_janela->PreencheLista();
    QStringList nomes;
    for (int i = 0; i < m_janela->Grade->model()->rowCount(); ++i)
        nomes << m_janela->Grade->model()->index(i, 1).data().toString();
    QCOMPARE(nomes, (QStringList{"ANA", "BRUNO", "CARLA", "DANIEL"}));
    // a class chosen in the combo
    m_janela->CbTurma->setCurrentIndex(m_janela->CbTurma->findText(QStringLiteral("CORREÇÃO DE FLUXO")));
    m_janela->PreencheLista();
    QCOMPARE(m_janela->Grade->model()->rowCount(), 2);
    // The clear button refills the list by itself: the count goes back to 4 with no call to
    // PreencheLista.
    m_janela->BtLimpaTurma->click();
    QCOMPARE(m_janela->Grade->model()->rowCount(), 4);
    // typed lower case, filtered upper case; a name found only in the grade book
    QTest::keyClicks(m_janela->EdFiltro, QStringLiteral("edu"));
    // Typing alone filters the list, and the match becomes the current student, so EdAluno and the
    // context follow without a click in the grid.
    QCOMPARE(m_janela->EdFiltro->text(), QStringLiteral("EDU"));
    QCOMPARE(m_janela->Grade->model()->rowCount(), 1);
    QCOMPARE(m_janela->Grade->model()->index(0, 0).data().toString(), QStringLiteral("000005"));
    QCOMPARE(m_janela->EdAluno->text(), QStringLiteral("EDUARDO"));
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000005"));
    // ... and printed from there
    m_janela->BtImprimir->click();
    QVERIFY(m_janela->impresso());
    QCOMPARE(ApoioImpressao::porId(m_janela->impresso()->itens()).value("Diciplina1"), QStringList{"MATEMÁTICA"});
}

void TesteBoletim::limitesDoAnoImpresso()
{
    // another window left the thresholds of another year in the working context
    Contexto().MediaAno = 9;
    Contexto().NotaProvaFinalAno = 9;
    const QList<Relatorio::Desenhado> itens = imprime(QStringLiteral("000001"));
    // Printing has to replace the 9 in the context with the 5 of 2023. With 9 still in force, both
    // 7.5 and 4.96 would be drawn red.
    QCOMPARE(Contexto().MediaAno, 5.0);
    QCOMPARE(m_janela->EdMedia->text(), QStringLiteral("5.00"));
    QCOMPARE(ApoioImpressao::comId(itens, "Nota1").value(0).cor, QColor(Qt::black));   // 7.5 at 5.0
    QCOMPARE(ApoioImpressao::comId(itens, "MediaFinal").value(2).cor, QColor(Qt::black)); // 4.96
}

// opcao is the id of a button in the panel, and -1 closes the panel with no button chosen, which
// gives the plain approval with no next grade. CARLA (000003) passes on her marks, and BRUNO
// (000002) has the council decision and so gets the council wording.
void TesteBoletim::aprovacaoCorr_data()
{
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("aprovado, 8º ano") << "000003" << 2 << AprovadoPara + "8º ANO DO ENSINO FUNDAMENTAL";
    QTest::newRow("aprovado, 1ª série") << "000003" << 4 << AprovadoPara + "1ª SÉRIE DO ENSINO MÉDIO";
    QTest::newRow("pelo conselho, 6º ano") << "000002" << 0 << AprovadoCClassePara + "6º ANO DO ENSINO FUNDAMENTAL";
    QTest::newRow("sem opção") << "000003" << -1 << Aprovado;
}

// For an approved student of this class the print button only opens the panel. Closing the panel
// completes the print, with the chosen grade added to the situation.
void TesteBoletim::aprovacaoCorr()
{
    QFETCH(QString, aluno);
    QFETCH(int, opcao);
    QFETCH(QString, esperado);
    QVERIFY(imprime(aluno).isEmpty());   // the panel asks first
    QVERIFY(m_janela->PnAprovacao->isVisible());
    QCOMPARE(m_janela->LbTurmaAprovacao->text(), QStringLiteral("Aluno matriculado na CORREÇÃO DE FLUXO"));
    QVERIFY(!m_janela->previa());
    // The position in the button list and the id passed to button() below have to agree: 2 means
    // the eighth grade in both.
    QCOMPARE(m_janela->OpcoesAprovacao->buttons().value(2)->text(), QStringLiteral("8º ano"));
    if (opcao >= 0)
        m_janela->OpcoesAprovacao->button(opcao)->setChecked(true);
    m_janela->BtFechaAprovacao->click();
    QVERIFY(!m_janela->PnAprovacao->isVisible());
    QCOMPARE(m_janela->Situacao(), esperado);
    QVERIFY(m_janela->impresso());
    QCOMPARE(ApoioImpressao::porId(m_janela->impresso()->itens()).value("Situacao"), QStringList{esperado});
    // a failed student of the class prints without the panel
    if (opcao == 2) {
        // Marks of 1 in all five periods give CARLA an average of 1.0, a fail, so there is no next
        // grade to ask about.
        QVERIFY(m_banco->exec(QStringLiteral("update tnota set Nota1 = 1, Nota2 = 1, Nota3 = 1, Nota4 = 1, Nota5 = 1 where Codigo = 8")));
        QVERIFY(!imprime(QStringLiteral("000003")).isEmpty());
        QVERIFY(!m_janela->PnAprovacao->isVisible());
        QCOMPARE(m_janela->Situacao(), Reprovado);
        // The data rows that follow need CARLA approved, so her marks go back to 8.
        QVERIFY(m_banco->exec(QStringLiteral("update tnota set Nota1 = 8, Nota2 = 8, Nota3 = 8, Nota4 = 8, Nota5 = 8 where Codigo = 8")));
    }
}

void TesteBoletim::mediasDaTabelaDeCasos()
{
    // a class with one student per document-variant case of the calculation's table, the
    // thresholds 5.0 / 5.0 of the year; subjects: 000001 fails students, 000002 does not,
    // 000099 is not in the register
    QList<CasoCalculoNotas> casos;
    // Only cases at 5/5 fit, because the rows are stored in 2023, which has these thresholds. The
    // tests on the first character treat an empty text as false, so the last condition drops a
    // council decision on a subject outside the register.
    for (const CasoCalculoNotas &c : CasosCalculoNotas())
        if (qstrcmp(c.variante, "D") == 0 && qstrcmp(c.medias, "5/5") == 0 && !(*c.conselho && !*c.disciplina))
            casos << c;
    // Without a minimum, a filter that matched nothing would let the loops below pass with no
    // check made.
    QVERIFY(casos.size() >= 10);
    QStringList sql{QStringLiteral("insert into tturma (Codigo, Descricao) values ('000009', 'CASOS')"),
                    QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values (90, '000009', '000001'), "
                                   "(91, '000009', '000002'), (92, '000009', '000099')")};
    // Turns the table's notation into SQL. An empty text becomes null, a value marked f: is
    // written as 4.9499998, whatever its number, and the rest goes in as it stands. A council text
    // of null thus ends up as an SQL null, a decision without a mark.
    const auto valor = [](const QString &v) {
        return v.isEmpty() ? QStringLiteral("null") : v.startsWith(QLatin1String("f:")) ? QStringLiteral("4.9499998") : v;
    };
    QStringList alunos;
    for (int i = 0; i < casos.size(); ++i) {
        const CasoCalculoNotas &c = casos[i];
        // The case index makes the keys: case 3 is student 900003 with grade row 903, clear of the
        // codes seeded in initTestCase.
        const QString aluno = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
        alunos << aluno;
        const QString disc = QLatin1String(*c.disciplina == 'S' ? "000001" : *c.disciplina == 'N' ? "000002" : "000099");
        const QStringList n = QString::fromUtf8(c.notas).split(u',');
        QStringList notas;
        // value(k) gives an empty text when there are fewer than five parts, and valor turns that
        // into null.
        for (int k = 0; k < 5; ++k)
            notas << valor(n.value(k));
        sql << QStringLiteral("insert into taluno (Codigo, Aluno) values ('%1', 'CASO %2')").arg(aluno).arg(i)
            << QStringLiteral("insert into tnota (Codigo, Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, "
                              "Nota5, ProvaFinal) values (%1, 2023, '%2', '000009', '%3', %4, %5)")
                   .arg(900 + i)
                   .arg(aluno, disc, notas.join(u','), valor(QString::fromUtf8(c.provaFinal)));
        // The row is written only for a case with a decision, since having no row is what stands
        // for no decision.
        if (*c.conselho)
            sql << QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Conceito1) values (2023, '%1', '%2', %3)")
                       .arg(aluno, disc, valor(QString::fromUtf8(c.conselho)));
    }
    QVERIFY(executa(*m_banco, sql));

    // The thresholds are read back from the database, as a card would get them. leNotas fetches
    // the rows of all the students in one call, and MontaBoletimAluno then picks out one student
    // at a time.
    const ParametrosNotas ano = DadosNotas::parametrosAno(m_banco->db(), 2023);
    const DadosImpressao::NotasAlunos dados = DadosImpressao::leNotas(m_banco->db(), 2023, alunos);
    QVERIFY(dados.ok);
    for (int i = 0; i < casos.size(); ++i) {
        const CasoCalculoNotas &c = casos[i];
        const BoletimAluno b = MontaBoletimAluno(dados, alunos[i], ano);
        OpcoesBoletim o;
        o.ano = 2023;
        const auto id = ApoioImpressao::porId(TF_RNota1(b.linhas, {}, o)->itens());
        // the table's final average in hundredths, printed with one decimal, "-" when not above 0
        const int mf = Numeros::centesimos(QVariant(c.mediaFinal)).value_or(0);
        QCOMPARE(id.value("MediaFinal"), QStringList{mf > 0 ? Numeros::textoCentesimos(mf, 1, false) : ValorVazio});
        // The card shortens the result to three characters, so APROVADO(A) in the table has to
        // print as APR.
        QCOMPARE(id.value("Resultado"), QStringList{c.resultado.left(3)});
    }
}

// tipounidade is the stored number of periods, with an empty text for null. The same marks give
// 28.4 / 3 = 9.47, 28.4 / 4 = 7.10 and 28.4 / 5 = 5.68, printed as 9.5, 7.1 and 5.7, and 5.7 is
// below the pass mark. All four marks are summed even when the divisor is 3.
void TesteBoletim::mediaPelosPeriodosDoAno_data()
{
    QTest::addColumn<QString>("tipounidade");
    QTest::addColumn<QString>("mediaFinal");
    QTest::addColumn<QString>("resultado");
    // 9.0 + 7.1 + 5.4 + 6.9 = 28.4; pass mark 6
    QTest::newRow("3") << "3" << "9.5" << "APR";
    QTest::newRow("4") << "4" << "7.1" << "APR";
    QTest::newRow("5") << "5" << "5.7" << "REP";
    QTest::newRow("none") << "" << "5.7" << "REP";
}

void TesteBoletim::mediaPelosPeriodosDoAno()
{
    // a year of its own: its number of grading periods reaches the printed final average
    QFETCH(QString, tipounidade);
    QFETCH(QString, mediaFinal);
    QFETCH(QString, resultado);
    // The deletes come first so that rows left by a data row that stopped early cannot clash with
    // the inserts. tipounidade goes in as quoted text or as a bare null.
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("delete from tanounidade where Ano = 2019"),
                     QStringLiteral("delete from tnota where Ano = 2019"),
                     QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, "
                                    "Un1DE, tipounidade) values (2019, 6, 5, 75, 200, '2019-02-01', %1)")
                         .arg(tipounidade.isEmpty() ? QStringLiteral("null") : u'\'' + tipounidade + u'\''),
                     QStringLiteral("insert into tnota (Codigo, Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, "
                                    "Nota4, Nota5) values (1901, 2019, '000001', '000001', '000001', 9, 7.1, 5.4, "
                                    "6.9, null)")}));
    const ParametrosNotas ano = DadosNotas::parametrosAno(m_banco->db(), 2019);
    // A null in the year's row has to read as five periods.
    QCOMPARE(ano.periodos, tipounidade.isEmpty() ? 5 : tipounidade.toInt());
    const DadosImpressao::NotasAlunos dados = DadosImpressao::leNotas(m_banco->db(), 2019, {QStringLiteral("000001")});
    QVERIFY(dados.ok);
    const BoletimAluno b = MontaBoletimAluno(dados, QStringLiteral("000001"), ano);
    OpcoesBoletim o;
    o.ano = 2019;
    // The report is built straight from the calculated rows, with the year passed in, so AnoBase
    // 2023 in the context is not what decides the divisor.
    const auto id = ApoioImpressao::porId(TF_RNota1(b.linhas, {}, o)->itens());
    QCOMPARE(id.value("MediaFinal"), QStringList{mediaFinal});
    QCOMPARE(id.value("Resultado"), QStringList{resultado});
    QVERIFY(executa(*m_banco, {QStringLiteral("delete from tnota where Ano = 2019"),
                               QStringLiteral("delete from tanounidade where Ano = 2019")}));
}

// The tests create widgets, so they need the main function that sets up a full application. The
// moc include after it is required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TesteBoletim)
#include "tst_boletim.moc"
