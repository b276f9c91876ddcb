// The student's sheets from the student register: the yes/no answers normalised before a
// print, every sheet filled for one student with its ticked boxes read by item, the long
// sheets against reviewed item lists and one read back from the PDF; the panel's choices and
// letterhead; the same layouts printed blank; the student's data sheet from its own window.
#include "Aluno.h"
#include "ApoioAlunos.h"
#include "ApoioImpressao.h"
#include "FichaDadosAluno.h"
#include "FichasAluno.h"
#include "FichasMatriculaEmBranco.h"
#include "JanelasAlunos.h"
#include "NormalizaSimNao.h"
#include "PainelFichas.h"
#include "RegistroJanelas.h"
#include "SelecaoAluno.h"
#include "TextosData.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace ApoioImpressao;

namespace {

// The boxes ticked on a print: the ids of the "X" drawn in them, in order.
QStringList caixasMarcadas(const QList<Relatorio::Desenhado> &itens)
{
    QStringList r;
    // An item counts as a mark when its id holds an equals sign and lacks the cx: and lb:
    // prefixes. The captions carry ids such as lb:Condicao=DESISTENTE, so without the prefix test
    // they would be taken for marks.
    for (const auto &d : itens)
        if (d.id.contains(u'=') && !d.id.startsWith(QLatin1String("cx:")) && !d.id.startsWith(QLatin1String("lb:"))) {
            // A mark with any other text replaces the whole result with one explanatory entry, so
            // the comparison in the calling test fails and shows what was drawn.
            if (d.texto != QLatin1String("X"))
                return {QStringLiteral("a mark reads ") + d.texto};
            r << d.id;
        }
    // Sorting frees the tests from the drawing order, but the expected lists must then be sorted
    // too. The comparison is by character code, so capitals come first: DoencaAsma=S stands before
    // alalergia=S.
    r.sort();
    return r;
}

// The student of every test: ANA, enrolled in the working year, with answers on every sheet.
const char *const kAna =
    "insert into taluno (Codigo, Aluno, DataNasc, Naturalidade, ufnasce, Sexo, CorRaca, Pai, Mae, Endereco, Cidade, Cep, "
    "Telefone, TransporteEscolar, TipoTransp, Localizacao, certidaocivil, CertidaoNascimento, FolhaRegistro, "
    "LivroRegistro, certidaonova, DataRegistro, ufcartorio, NomaCartorio, RG, DataExpRG, ExpedidorRG, CPF, cartaosus, "
    "especial, necessidade, ParticipaPSl, NIS, teccelular, teccomputador, tipointernet, semapoio, DoencaAsma, "
    "DoencaDiabete, DoencaOutras, DeficienciaVisual, DeficienciaOutras, Peso, Altura, alimentoesp, alalergia, alobeso, "
    "alterapia, aloutros, Alergia, FebreAlta, TratamentoMedico, LocalizarNome, LocalizarTelefone, Hospital, "
    "HospitalTelefone, Medico, MedicoTelefone, PlanoSaude, alespecial, cid, Religiao, Nacionalidade, Bairro, Estado, "
    "Email, PaiProfissao, TelTrabalho, MaeNacionalidade, RespProfissao, Responsavel, Observacoes) values "
    "('000001', 'ANA LIMA', '2015-03-04', 'MURUTANÃ', 'PR', 'F', 'P', 'PEDRO LIMA', 'JOANA LIMA', 'RUA A', 'MURUTANÃ', "
    "'85000-000', '(44) 3333-0000', 'S', 'V', 'R', 'A', '1234', '12', 'B7', null, '2015-03-10', 'PR', 'CARTÓRIO CENTRAL', "
    "'9.876.543', '2020-01-02', 'SSP', '123.456.789-00', '700000000000001', 'N', null, 'S', '12345678901', 'S', 'n', "
    "'W', 'A', 'S', 'N', 'RINITE', 'S', null, 32.5, 1.4, 'S', 'S', 'n', 'x', 'OVO', 'DIPIRONA', 'PARACETAMOL', "
    "'NENHUM', 'JOANA', '9999-0000', 'HOSPITAL SUL', '3333-1111', 'DR. RUI', '3333-2222', 'UNIMED', null, 'F84', "
    "'CATÓLICA', 'BRASILEIRA', 'CENTRO', 'PR', 'ana@exemplo.com', 'PEDREIRO', '(44) 9999-1111', 'BRASILEIRA', "
    "'AVÓ', 'MARIA LIMA', 'USA ÓCULOS')";

// Each "id=text" of the list is the text of the first item of that id ("lb:coluna=valor=text"
// for the caption of a box).
void confereValores(const QList<Relatorio::Desenhado> &itens, const QStringList &valores)
{
    const auto porId = ApoioImpressao::porId(itens);
    for (const QString &v : valores) {
        // A caption id has an equals sign of its own, so two sections are taken:
        // lb:alcolesterol=S=DISLIPIDEMIAS... gives lb:alcolesterol=S. Other entries are cut at the
        // first sign: Peso=32.50 gives Peso. An id such as lbTitulo has no colon and follows the
        // second rule.
        const QString id = v.section(u'=', 0, v.startsWith(QLatin1String("lb:")) ? 1 : 0);
        // A failed check returns from this helper only. The calling test is marked as failed but
        // goes on with its next statement.
        QVERIFY2(porId.contains(id), qPrintable(id));
        // The id is put back in front so that the full entry is compared. An entry with nothing
        // after the sign, such as DeficienciaOutras=, asks for an item that is present and empty.
        QCOMPARE(id + u'=' + porId.value(id).first(), v);
    }
}

} // namespace

// Tests of the printed sheets work on the list of drawn items, found by id, and not on the
// picture. QtTest runs init and cleanup around each data row, so a row may change or delete
// records without undoing it. The fixture is one member shared by all the tests, opened once
// before the first and closed after the last.
class TesteFichasAluno : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        f.abre();
        RegistraJanelasAlunos();
    }
    void cleanupTestCase() { f.fecha(); }
    void init();
    void cleanup()
    {
        // Previews opened by a button stay alive until their parent window dies; this removes
        // those still at top level, also after a test that stopped early. The loop runs over a
        // list returned by value, so deleting a dialog does not alter the list being walked. It
        // comes before the fixture is wound up.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog *>(w))
                delete w;
        f.encerra();
    }

    void normalizaSimNao_data();
    void normalizaSimNao();
    void fichasDoAluno_data();
    void fichasDoAluno();
    void casosDasCaixas_data();
    void casosDasCaixas();
    void caixasLimpasACadaImpressao();
    void referencias_data();
    void referencias();
    void fichaLidaDoPdf();
    void painelDoCadastro_data();
    void painelDoCadastro();
    void gravacaoRecusadaNaoImprime();
    void fichasEmBranco_data();
    void fichasEmBranco();
    void dadosDoAluno();

private:
    // The register on ANA, in browse.
    bool abreCadastro(TF_Aluno &w)
    {
        // The window is shown before the cursor is moved, and a failure of either gives false, so
        // callers wrap the call in QVERIFY.
        return mostra(w) && w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000001"));
    }
    BaseAlunos f;
};

void TesteFichasAluno::init()
{
    f.prepara();
    // The enrolment is for 2026, the year the panels are expected to propose, which is why the
    // sheets can print the class as 1º ANO A - 2026. The school row is updated, not inserted, so
    // it has to be there already.
    QVERIFY(f.exec({QString::fromUtf8(kAna),
                    QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                                   "('000001', 'ANA LIMA', '000001', '1º ANO A', 2026)"),
                    QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL SOL', Cabecalho1 = 'PREFEITURA DE MURUTANÃ', "
                                   "Cabecalho2 = 'SECRETARIA DE EDUCAÇÃO', Cidade = 'MURUTANÃ', Estado = 'PR', "
                                   "Diretor = 'MARIA DIRETORA'")}));
    QSqlQuery q(f.banco->db());
    q.prepare(QStringLiteral("update tempresa set timbre = :t, logo = :l"));
    // The images are binary, so they go in as bound values and not inside the SQL text. The
    // letterhead checks for the timbre item and for the image in the PDF depend on this step.
    q.bindValue(QStringLiteral(":t"), png(190, 28));
    q.bindValue(QStringLiteral(":l"), png(20, 20, Qt::red));
    QVERIFY(q.exec());
}

// ---- the yes/no answers --------------------------------------------------------------------

void TesteFichasAluno::normalizaSimNao_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("antes");
    QTest::addColumn<QVariant>("depois");
    // In a column covered by the normalising, null stays null, S stays S and anything else becomes
    // N, the empty text included. The last two rows use columns it must leave alone: semapoio
    // holds letters such as A and T, and the illness columns keep even a small n.
    QTest::newRow("vazio fica vazio") << "alalergia" << QVariant() << QVariant();
    QTest::newRow("n minúsculo") << "alalergia" << QVariant("n") << QVariant("N");
    QTest::newRow("sim fica") << "especial" << QVariant("S") << QVariant("S");
    QTest::newRow("outra letra") << "teccomputador" << QVariant("x") << QVariant("N");
    QTest::newRow("texto vazio") << "TransporteEscolar" << QVariant("") << QVariant("N");
    QTest::newRow("última da lista") << "alespecial" << QVariant("n") << QVariant("N");
    QTest::newRow("apoio fora da lista") << "semapoio" << QVariant("T") << QVariant("T");
    QTest::newRow("doença fora da lista") << "DoencaAsma" << QVariant("n") << QVariant("n");
}

void TesteFichasAluno::normalizaSimNao()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, antes);
    QFETCH(QVariant, depois);
    // The first code holds a quote, doubled here for SQL, so a code pasted unescaped into a
    // statement would break it. BIA is the control row that must come out untouched.
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('0''1', 'ASPAS'), ('000002', 'BIA')")}));
    QSqlQuery q(f.banco->db());
    // There is no where clause, so both new students get the same starting value. Binding it keeps
    // null and empty text distinct on the way in.
    q.prepare(QStringLiteral("update taluno set %1 = :v").arg(coluna));
    q.bindValue(QStringLiteral(":v"), antes);
    QVERIFY(q.exec());
    // only the student of the code given, whatever the code holds
    NormalizaSimNao(f.banco->db(), QStringLiteral("0'1"));
    const QVariant lido = f.banco->valor(QStringLiteral("select %1 from taluno where Codigo = '0''1'").arg(coluna));
    // Null and empty text both turn into an empty string, so the null state is compared apart from
    // the text. Without this, a null changed to empty text would pass.
    QCOMPARE(lido.isNull(), depois.isNull());
    QCOMPARE(lido.toString(), depois.toString());
    const QVariant outro = f.banco->valor(QStringLiteral("select %1 from taluno where Codigo = '000002'").arg(coluna));
    // The other student must still hold the starting value, which shows that the change is limited
    // to the code given.
    QCOMPARE(outro.isNull(), antes.isNull());
    QCOMPARE(outro.toString(), antes.toString());
}

// ---- the sheets of one student -------------------------------------------------------------

void TesteFichasAluno::fichasDoAluno_data()
{
    QTest::addColumn<int>("ficha");   // -1: the health sheet; else the panel's option
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<QStringList>("valores");   // id=text
    // The place comes from the school row set in init and the date is today's, so the text is
    // built at run time and added to each row.
    const QString data = QStringLiteral("lbDataExtenso=MURUTANÃ/PR,") + DataExtenso(QDate::currentDate());
    // MassaMuscular is worked out from weight and height, 32.5 / (1.4 * 1.4) = 16.58, and has no
    // value in the insert. Of the yes/no columns left as N, alobeso and alterapia draw no mark on
    // this sheet, while alespecial marks its N box.
    QTest::newRow("saúde") << -1
                           << QStringList{"DeficienciaVisual=S", "DoencaAsma=S", "alalergia=S", "alespecial=N", "alimentoesp=S"}
                           << QStringList{"lbTitulo=FICHA DE ACOMPANHAMENTO DE SAÚDE DO ALUNO", "Aluno=ANA LIMA",
                                          "cartaosus=700000000000001", "DoencaOutras=RINITE", "DeficienciaOutras=",
                                          "Peso=32.50", "Altura=1.40", "MassaMuscular=16.58", "aloutros=OVO",
                                          "Alergia=DIPIRONA", "FebreAlta=PARACETAMOL", "Hospital=HOSPITAL SUL",
                                          "MedicoTelefone=3333-2222", "PlanoSaude=UNIMED", "cid=F84",
                                          "Cabecalho1=PREFEITURA DE MURUTANÃ", "Cabecalho2=SECRETARIA DE EDUCAÇÃO", data};
    // The stored small n of teccomputador marks the N box because the answers are normalised
    // before the sheet is read. The letters of the other choices, such as V for TipoTransp or W
    // for tipointernet, are matched as stored.
    QTest::newRow("matrícula")
        << 0
        << QStringList{"CorRaca=P",         "Localizacao=R", "ParticipaPSl=S",  "Sexo=F", "TipoTransp=V",
                       "TransporteEscolar=S", "certidaocivil=A", "especial=N",      "semapoio=A", "teccelular=S",
                       "teccomputador=N",   "tipointernet=W"}
        << QStringList{"lbTitulo=FICHA DE MATRÍCULA 2026", "Aluno=ANA LIMA", "Turma=1º ANO A - 2026", "DataNasc=04/03/2015",
                       "Naturalidade=MURUTANÃ", "ufnasce=PR", "Pai=PEDRO LIMA", "Mae=JOANA LIMA", "Cep=85000-000",
                       "CertidaoNascimento=1234", "FolhaRegistro=12", "LivroRegistro=B7", "DataRegistro=10/03/2015",
                       "NomaCartorio=CARTÓRIO CENTRAL", "DataExpRG=02/01/2020", "NIS=12345678901",
                       "lbItem30=30 - NÚMERO DO CARTTÃO DO SUS", data};
    QTest::newRow("verso")
        << 2 << QStringList{"DeficienciaVisual=S", "DoencaAsma=S", "alalergia=S", "alespecial=N", "alimentoesp=S"}
        << QStringList{"lbTitulo=FICHA DE REMATRÍCULA / MATRÍCULA 2026", "lbContinuacao=(continuação)", "Aluno=ANA LIMA",
                       "lb:alcolesterol=S=DISLIPIDEMIAS (C0LESTEROL ALTO) ",
                       "lb:alhipertensao=S=HIPERTENSÃO ARTERIAL SISTÊMICA (PRESSÃO ALTA)", "lbItem51=51 - OUTRAS OBSERVAÇÕES",
                       "lbTermo=TERMO DE RESPONSABILIDADE", "lbProibido=NÃO É PERMITIDO AO ALUNO", "LocalizarNome=JOANA", data};
    // The declaration has no boxes, so the expected list of marks is empty. Its sentences are
    // single items with the student's data already joined in, and they are compared whole.
    QTest::newRow("declaração")
        << 3 << QStringList()
        << QStringList{"lbTitulo=DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021",
                       "lbDeclaro=Declaro que o/a estudante ANA LIMA natural de MURUTANÃ nascido(a) em 04/03/2015",
                       "lbPai=  Pai: PEDRO LIMA", "lbMae=  Mãe: JOANA LIMA",
                       "lbCiclo=Está cursando o ciclo 1º ANO A - 2026 do Continuum 2020-2021", "Diretor=MARIA DIRETORA",
                       "lbVerdade=Por ser verdade firmo a presente declaração.", data};
}

void TesteFichasAluno::fichasDoAluno()
{
    QFETCH(int, ficha);
    QFETCH(QStringList, marcadas);
    QFETCH(QStringList, valores);
    TF_Aluno w;
    QVERIFY(abreCadastro(w));
    // a change in course is saved before the sheet (the stored "n" of a yes/no choice among
    // the fields is kept by the save, then normalised; the empty "alespecial" of a check box
    // is saved as "N")
    w.BtEditarClick();
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    // The text typed equals the one stored, so what shows that the save took place is the state
    // back in browse and the answers checked further down.
    w.campo<QLineEdit>(QStringLiteral("cartaosus"))->setText(QStringLiteral("700000000000001"));
    std::unique_ptr<Relatorio> r;
    if (ficha < 0) {
        // The click saves, normalises and hands back the preview, which is owned here and dropped
        // at the end of the block. The sheet examined is built afresh from the same dataset, after
        // the click, so that it reads the normalised row.
        std::unique_ptr<QWidget> previa(w.BtFichaSaudeClick());
        QVERIFY(previa);
        r = FichaSaude(DadosFichaAluno(*w.dataset(), f.banco->db()));
    } else {
        w.BtFichaMatriculaClick();
        QVERIFY(w.PainelFicha->isVisible());
        // The option must be chosen before the print button, since with none chosen nothing is
        // built. ImpressaoFicha then gives the same choice as a report that can be inspected
        // without the dialog.
        w.PainelFicha->Opcoes[ficha]->setChecked(true);
        std::unique_ptr<QWidget> previa(w.BtImprimirFichaClick());
        QVERIFY(previa);
        r = w.ImpressaoFicha();
    }
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // the answers were normalised in the table and the sheet reads them so
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', alobeso, alterapia, teccomputador, semapoio, cartaosus) "
                                    "from taluno where Codigo = '000001'")),
             QStringLiteral("N|N|N|A|700000000000001"));
    const auto itens = r->itens();
    QCOMPARE(r->paginas(), 1);
    // Joined into one string, a mismatch shows both full sets of marks and not just the first
    // entry that differs.
    QCOMPARE(caixasMarcadas(itens).join(u' '), marcadas.join(u' '));
    confereValores(itens, valores);
}

namespace {

// A sheet of the student on the register cursor: -1 the health sheet, else the panel's option.
std::unique_ptr<Relatorio> fichaDoCursor(int ficha, const QSqlDatabase &db)
{
    // The data is taken straight from the shared table cursor, with no save or normalising by the
    // register window. That lets the cases below show how a sheet treats a null or an odd letter
    // as stored. The caller must have placed the cursor on a student.
    DadosFicha d = DadosFichaAluno(*Dm_Base->TAluno, db);
    d.titulo = QStringLiteral("TÍTULO");
    // Options 0 and 1 share one front layout and differ in the title passed in. Any number outside
    // -1 to 2 gives the declaration.
    switch (ficha) {
    case -1:
        return FichaSaude(d);
    case 0:
    case 1:
        return FichaMatriculaFrente(d);
    case 2:
        return FichaMatriculaVerso(d);
    default:
        return DeclaracaoContinuum(d);
    }
}

} // namespace

void TesteFichasAluno::casosDasCaixas_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("ficha");
    QTest::addColumn<QString>("coluna");   // the boxes looked at: those of this column
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<QStringList>("valores");
    const QString alimento = QStringLiteral("update taluno set alimentoesp = null");
    // The same null is drawn in two ways: the health sheet marks its No box, whose id is
    // alimentoesp!=S because it stands for anything but S, while the back of the form marks
    // neither box. An explicit N does mark the back.
    QTest::newRow("alimentação vazia, saúde: não") << alimento << -1 << "alimentoesp" << QStringList{"alimentoesp!=S"}
                                                    << QStringList{};
    QTest::newRow("alimentação vazia, verso: nenhuma") << alimento << 2 << "alimentoesp" << QStringList{} << QStringList{};
    QTest::newRow("alimentação não, verso: não") << QStringLiteral("update taluno set alimentoesp = 'N'") << 2
                                                  << "alimentoesp" << QStringList{"alimentoesp=N"} << QStringList{};
    // Here the null stays unmarked on both sheets. Through the register in edit it would be saved
    // as N first and the N box would be marked, as the tests of the whole sheets expect.
    const QString especial = QStringLiteral("update taluno set alespecial = null");
    QTest::newRow("especial vazio, saúde") << especial << -1 << "alespecial" << QStringList{} << QStringList{};
    QTest::newRow("especial vazio, verso") << especial << 2 << "alespecial" << QStringList{} << QStringList{};
    QTest::newRow("especial sim, verso") << QStringLiteral("update taluno set alespecial = 'S'") << 2 << "alespecial"
                                         << QStringList{"alespecial=S"} << QStringList{"cid=F84"};
    // For a new-style certificate no certidaocivil box is marked; the number printed in
    // certidaonova is what shows it.
    QTest::newRow("certidão nova")
        << QStringLiteral("update taluno set certidaocivil = 'N', certidaonova = '11223344556677889900'") << 0
        << "certidaocivil" << QStringList{} << QStringList{"certidaonova=11223344556677889900"};
    QTest::newRow("certidão de casamento") << QStringLiteral("update taluno set certidaocivil = 'C'") << 0 << "certidaocivil"
                                           << QStringList{"certidaocivil=C"} << QStringList{};
    QTest::newRow("a pé") << QStringLiteral("update taluno set TipoTransp = 'A'") << 0 << "TipoTransp"
                          << QStringList{"TipoTransp=A"} << QStringList{};
    QTest::newRow("apoio total") << QStringLiteral("update taluno set semapoio = 'T'") << 0 << "semapoio"
                                 << QStringList{"semapoio=T"} << QStringList{};
    // An empty column name means that no boxes are looked at: the filter then searches for ids
    // starting with an equals sign and finds none. Only the values are checked.
    QTest::newRow("sem matrícula no ano") << QStringLiteral("delete from tmatricula1") << 3 << "" << QStringList{}
                                          << QStringList{"lbCiclo=Está cursando o ciclo Não matriculado do Continuum 2020-2021"};
    QTest::newRow("sem matrícula, frente") << QStringLiteral("delete from tmatricula1") << 0 << "" << QStringList{}
                                           << QStringList{"Turma=Não matriculado"};
    // The empty SQL leaves ANA as inserted. The caption is asked for as well, so the empty list of
    // marks cannot come from a box that is missing from the sheet.
    QTest::newRow("condição do ano anterior nunca marcada") << QString() << 0 << "Condicao" << QStringList{}
                                                             << QStringList{"lb:Condicao=DESISTENTE=DESISTENTE"};
}

void TesteFichasAluno::casosDasCaixas()
{
    QFETCH(QString, sql);
    QFETCH(int, ficha);
    QFETCH(QString, coluna);
    QFETCH(QStringList, marcadas);
    QFETCH(QStringList, valores);
    if (!sql.isEmpty())
        QVERIFY(f.exec({sql}));
    // The row is changed before the cursor is placed on it, so the sheet reads the new value.
    QVERIFY(Dm_Base->TAluno->Open() && Dm_Base->TAluno->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    // The report is a temporary that dies at the end of this statement; the list is kept as a copy
    // of its own.
    const auto itens = fichaDoCursor(ficha, f.banco->db())->itens();
    QStringList daColuna;
    // Both id forms are accepted, because the box for anything but S has != after the column name.
    // The sign also keeps out longer names: especial= does not match a column that merely begins
    // with especial.
    for (const QString &m : caixasMarcadas(itens))
        if (m.startsWith(coluna + u'=') || m.startsWith(coluna + QLatin1String("!=")))
            daColuna << m;
    QCOMPARE(daColuna, marcadas);
    confereValores(itens, valores);
}

void TesteFichasAluno::caixasLimpasACadaImpressao()
{
    TF_Aluno w;
    QVERIFY(abreCadastro(w));
    w.BtFichaMatriculaClick();
    w.PainelFicha->Opcoes[0]->setChecked(true);
    QVERIFY(f.exec({QStringLiteral("update taluno set CorRaca = 'B', Sexo = 'M'")}));
    // The window already holds the row, so the direct update is seen only after a refresh.
    QVERIFY(w.dataset()->Refresh());
    QStringList primeira = caixasMarcadas(w.ImpressaoFicha()->itens()).filter(QRegularExpression(QStringLiteral("^(CorRaca|Sexo)=")));
    QCOMPARE(primeira, (QStringList{"CorRaca=B", "Sexo=M"}));
    // the next student of the same panel
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, CorRaca) values ('000002', 'BIA', 'P')")}));
    QVERIFY(w.dataset()->Refresh() && w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
    // BIA has a race and nothing else, so her sheet must have exactly one mark. Anything left from
    // ANA, such as Sexo=M, would show up in this full list.
    QCOMPARE(caixasMarcadas(w.ImpressaoFicha()->itens()), QStringList{"CorRaca=P"});
}

void TesteFichasAluno::referencias_data()
{
    QTest::addColumn<int>("ficha");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("saúde") << -1 << "students/referencias/ficha_saude_aluno.txt";
    // The front is checked through option 1 here, since the whole-sheet test already goes through
    // option 0.
    QTest::newRow("frente") << 1 << "students/referencias/ficha_rematricula_frente.txt";
    QTest::newRow("verso") << 2 << "students/referencias/ficha_rematricula_verso.txt";
    QTest::newRow("declaração") << 3 << "students/referencias/declaracao_continuum.txt";
}

void TesteFichasAluno::referencias()
{
    QFETCH(int, ficha);
    QFETCH(QString, referencia);
    TF_Aluno w;
    QVERIFY(abreCadastro(w));
    std::unique_ptr<Relatorio> r;
    if (ficha < 0) {
        // The click is made for its normalising; the preview itself is dropped. Without it the
        // sheet would be built from the raw n and x answers.
        std::unique_ptr<QWidget> previa(w.BtFichaSaudeClick());
        r = FichaSaude(DadosFichaAluno(*w.dataset(), f.banco->db()));
    } else {
        w.BtFichaMatriculaClick();
        w.PainelFicha->Opcoes[ficha]->setChecked(true);
        r = w.ImpressaoFicha();
    }
    // The date line is left out because it changes daily and could not match a stored list. The
    // helper returns the differences as text, so empty means equal and anything else becomes the
    // failure message.
    const QString diferencas = confereReferencia(r->itens(), referencia, {QStringLiteral("lbDataExtenso")});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
}

void TesteFichasAluno::fichaLidaDoPdf()
{
    TF_Aluno w;
    QVERIFY(abreCadastro(w));
    w.BtFichaMatriculaClick();
    w.PainelFicha->Opcoes[0]->setChecked(true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ficha.pdf"));
    QVERIFY(w.ImpressaoFicha()->pdf(pdf));
    const QStringList paginas = paginasPdf(pdf);
    QCOMPARE(paginas.size(), 1);
    // Text read back from a PDF has line breaks and runs of spaces that depend on the layout. They
    // are reduced to single spaces so that phrases can be found.
    const QString texto = paginas.first().simplified();
    // Entries such as X PARDA need the mark to come right before its caption in the text, so they
    // check that the X sits in the proper box, which the item ids alone do not show.
    for (const char *t : {"FICHA DE MATRÍCULA 2026", "1 - NOME DO ALUNO", "ANA LIMA", "1º ANO A - 2026",
                          "30 - NÚMERO DO CARTTÃO DO SUS", "700000000000001", "X PARDA", "X FEMININO", "X WIFI",
                          "ASSINATURA DO DO ALUNO(A) (maior de 18 anos)", "PAI OU RESPONSÁVEL"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(!texto.contains(QStringLiteral("X BRANCA")));
    // the letterhead is on the page
    QCOMPARE(imagensPdf(pdf), 1);
}

// ---- the panel of the register -------------------------------------------------------------

void TesteFichasAluno::painelDoCadastro_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<bool>("semTimbre");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("titulo");   // empty: nothing prints
    QTest::addColumn<bool>("timbre");
    // The letterhead prints unless the box for paper without it is ticked, except on the back of
    // the form, where it is absent either way. A typed year goes into the titles of the forms, but
    // the declaration keeps 2020/2021 even with 2027 typed.
    QTest::newRow("matrícula") << 0 << false << "" << "FICHA DE MATRÍCULA 2026" << true;
    QTest::newRow("matrícula sem timbre, outro ano") << 0 << true << "2027" << "FICHA DE MATRÍCULA 2027" << false;
    QTest::newRow("rematrícula") << 1 << false << "" << "FICHA DE REMATRÍCULA / MATRÍCULA 2026" << true;
    QTest::newRow("rematrícula sem timbre") << 1 << true << "" << "FICHA DE REMATRÍCULA / MATRÍCULA 2026" << false;
    QTest::newRow("verso") << 2 << false << "2027" << "FICHA DE REMATRÍCULA / MATRÍCULA 2027" << false;
    QTest::newRow("declaração") << 3 << false << "2027" << "DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021" << true;
    QTest::newRow("declaração sem timbre") << 3 << true << "" << "DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021" << false;
    QTest::newRow("nenhuma escolhida") << -1 << false << "" << "" << false;
}

void TesteFichasAluno::painelDoCadastro()
{
    QFETCH(int, opcao);
    QFETCH(bool, semTimbre);
    QFETCH(QString, ano);
    QFETCH(QString, titulo);
    QFETCH(bool, timbre);
    TF_Aluno w;
    QVERIFY(abreCadastro(w));
    QVERIFY(!w.PainelFicha->isVisible());
    clica(w.BtFichaMatricula);
    QVERIFY(w.PainelFicha->isVisible());
    QCOMPARE(w.PainelFicha->title(), QStringLiteral("FICHA DE MATRÍCULA / REMATRÍCULA"));
    // The proposed year is read before the test types its own; an empty year in the table leaves
    // this one in place.
    QCOMPARE(w.PainelFicha->EditAno->text(), QStringLiteral("2026"));
    QStringList textos;
    for (QRadioButton *r : w.PainelFicha->Opcoes) {
        QVERIFY(!r->isChecked());
        textos << r->text();
    }
    // The labels are compared exactly, including the space that ends the second and third.
    QCOMPARE(textos, (QStringList{"Ficha de Matrícula", "Ficha de Rematrícula/Matrícula ",
                                  "Ficha de Rematrícula/Matrícula (verso) ", "Declaração de Aluno em Continnum"}));
    QCOMPARE(w.PainelFicha->CkSemTimbre->text(), QStringLiteral("Papel sem o timbre"));
    if (!ano.isEmpty())
        w.PainelFicha->EditAno->setText(ano);
    if (opcao >= 0)
        w.PainelFicha->Opcoes[opcao]->setChecked(true);
    w.PainelFicha->CkSemTimbre->setChecked(semTimbre);
    auto r = w.ImpressaoFicha();
    if (titulo.isEmpty()) {
        // With no option chosen there is no report, and the print button must not open an empty
        // preview either.
        QVERIFY(!r);
        clica(w.PainelFicha->BtImprimir);
        QVERIFY(w.findChildren<QPrintPreviewDialog *>().isEmpty());
    } else {
        const auto porId = ApoioImpressao::porId(r->itens());
        QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{titulo});
        // The item must be missing, not just blank, when the letterhead is off.
        QCOMPARE(porId.contains(QStringLiteral("timbre")), timbre);
        // the button shows the preview
        clica(w.PainelFicha->BtImprimir);
        // The preview is a child of the register window, so it is found there. Asking for exactly
        // one also shows that building the report a few lines above opened none.
        const auto previas = w.findChildren<QPrintPreviewDialog *>();
        QCOMPARE(previas.size(), 1);
        QVERIFY(previas.first()->isVisible());
        previas.first()->close();
    }
    clica(w.PainelFicha->BtFechar);
    QVERIFY(!w.PainelFicha->isVisible());
}

void TesteFichasAluno::gravacaoRecusadaNaoImprime()
{
    // the server refuses the save (made before the window holds the row)
    QVERIFY(f.recusa(QStringLiteral("taluno"), QStringLiteral("update")));
    TF_Aluno w;
    QVERIFY(abreCadastro(w));
    w.BtEditarClick();
    w.campo<QLineEdit>(QStringLiteral("cartaosus"))->setText(QStringLiteral("111"));
    // Recording starts after the window is open, so the count further down covers just the two
    // attempts to print.
    Mensagens::Gravador msgs;
    // The health button tries to save first and returns null when that fails. The enrolment button
    // makes the same attempt before showing its panel, so the panel must stay hidden.
    QVERIFY(!w.BtFichaSaudeClick());
    w.BtFichaMatriculaClick();
    QVERIFY(!w.PainelFicha->isVisible());
    // each refused save said why; the typed value waits in the edit
    QCOMPARE(msgs.textos().size(), 2);
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("recusado pelo servidor")), qPrintable(msgs.ultimo()));
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.campo<QLineEdit>(QStringLiteral("cartaosus"))->text(), QStringLiteral("111"));
    QVERIFY(w.findChildren<QPrintPreviewDialog *>().isEmpty());
    QVERIFY(f.libera(QStringLiteral("taluno")));
    // The edit is abandoned after the refusal is lifted, so the window does not go out of scope
    // with a change still pending.
    w.BtCancelarClick();
}

// ---- the blank forms ------------------------------------------------------------------------

void TesteFichasAluno::fichasEmBranco_data()
{
    QTest::addColumn<int>("opcao");   // -1: the health sheet
    QTest::addColumn<QString>("titulo");
    QTest::newRow("saúde") << -1 << "FICHA DE ACOMPANHAMENTO DE SAÚDE DO ALUNO";
    QTest::newRow("matrícula") << 0 << "FICHA DE MATRÍCULA 2026";
    // These two titles have two spaces before the year, unlike those of the register's panel, and
    // the comparison is exact.
    QTest::newRow("rematrícula") << 1 << "FICHA DE REMATRÍCULA / MATRÍCULA  2026";
    QTest::newRow("verso") << 2 << "FICHA DE REMATRÍCULA / MATRÍCULA  2026";
    QTest::newRow("declaração") << 3 << "DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021";
}

void TesteFichasAluno::fichasEmBranco()
{
    QFETCH(int, opcao);
    QFETCH(QString, titulo);
    // the register's cursor stands on a student: none of it reaches a blank form
    QVERIFY(Dm_Base->TAluno->Open() && Dm_Base->TAluno->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    TF_FichasMat w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ficha de Matrícula"));
    QCOMPARE(w.Painel->EditAno->text(), QStringLiteral("2026"));
    QCOMPARE(w.Painel->Opcoes[1]->text(), QStringLiteral("Ficha de Rematrícula/Matrícula"));
    QVERIFY(!w.BtImprimirClick());
    std::unique_ptr<Relatorio> r;
    if (opcao < 0) {
        // The health sheet is not among the panel's options, so it is built directly, with the
        // place given by hand. The printed place is the same for the window's own forms and
        // differs from the city in the school row.
        r = FichaSaude(DadosFichaEmBranco(f.banco->db(), QStringLiteral("Vila Serena"), QStringLiteral("MG")));
    } else {
        w.Painel->Opcoes[opcao]->setChecked(true);
        r = w.Impressao();
    }
    const auto itens = r->itens();
    QCOMPARE(r->paginas(), 1);
    QCOMPARE(caixasMarcadas(itens), QStringList());
    QSqlQuery q(f.banco->db());
    // The column names come from the database itself, so a column added to taluno is covered
    // without touching the test. Turma and MassaMuscular are added by hand because they are
    // printed under ids that are not columns of that table.
    QVERIFY(q.exec(QStringLiteral("select column_name from information_schema.columns where table_schema = database() "
                                  "and table_name = 'taluno'")));
    QStringList colunas{QStringLiteral("Turma"), QStringLiteral("MassaMuscular")};
    while (q.next())
        colunas << q.value(0).toString();
    int campos = 0;
    for (const auto &d : itens)
        if (colunas.contains(d.id)) {
            ++campos;
            QVERIFY2(d.texto.isEmpty(), qPrintable(d.id + QStringLiteral(": ") + d.texto));
        }
    const auto porId = ApoioImpressao::porId(itens);
    // Counting the fields guards against a pass in which no id matched and nothing was compared.
    // The declaration is exempt, as its blank form may have none.
    QVERIFY(opcao == 3 || campos > 0);
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{titulo});
    QCOMPARE(porId.value(QStringLiteral("lbDataExtenso")), QStringList{QStringLiteral("Vila Serena (MG), ____/____/____")});
    // The sentence holding the student's data is left out of the blank declaration altogether, but
    // the director's name still prints, since it belongs to the school and not to the student.
    QVERIFY(!porId.contains(QStringLiteral("lbDeclaro")));
    if (opcao == 3)
        QCOMPARE(porId.value(QStringLiteral("Diretor")), QStringList{QStringLiteral("MARIA DIRETORA")});
    // the button shows it
    if (opcao >= 0) {
        clica(w.Painel->BtImprimir);
        const auto previas = w.findChildren<QPrintPreviewDialog *>();
        QCOMPARE(previas.size(), 1);
        QVERIFY(previas.first()->isVisible());
    }
    // Here the close button shuts the whole window; in the register the same button only hides the
    // panel.
    clica(w.Painel->BtFechar);
    QVERIFY(!w.isVisible());
}

// ---- the student's data sheet ---------------------------------------------------------------

void TesteFichasAluno::dadosDoAluno()
{
    // The search runs its own event loop inside BtAlunoClick, which does not return until it is
    // closed. The answer is therefore queued beforehand with a zero timer and runs once that loop
    // starts. Queued after the click, it would never be reached.
    auto escolhe = [](std::function<void()> resposta) { QTimer::singleShot(0, resposta); };
    TF_SelecaoAluno w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Selecionar aluno para relação"));
    Mensagens::Gravador msgs;
    // no student chosen yet: nothing prints
    QVERIFY(!w.BtImprimirClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Escolha o aluno.")});
    // The change handler is called directly after the text is set, so the grid is already filtered
    // when its first row is picked. The double click then accepts that row.
    escolhe([] {
        F_Consulta->Edit1->setText(QStringLiteral("ANA"));
        F_Consulta->Edit1Change();
        F_Consulta->Grade1->setCurrentIndex(F_Consulta->Grade1->model()->index(0, 0));
        F_Consulta->Grade1DblClick();
    });
    w.BtAlunoClick();
    QCOMPARE(w.EditAluno->text(), QStringLiteral("ANA LIMA"));
    QCOMPARE(w.aluno(), QStringLiteral("000001"));
    // leaving the search without a choice keeps the student
    escolhe([] { F_Consulta->BitBtn1Click(); });
    w.BtAlunoClick();
    escolhe([] { F_Consulta->reject(); });
    w.BtAlunoClick();
    QCOMPARE(w.EditAluno->text(), QStringLiteral("ANA LIMA"));
    QCOMPARE(w.aluno(), QStringLiteral("000001"));
    // another window moving the shared cursor does not change the student printed
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000002', 'BIA')")}));
    // The cursor now stands on BIA. The sheet must still be ANA's, so the window has to go by the
    // code it keeps and not by the current row.
    QVERIFY(Dm_Base->TAluno1->Refresh() && Dm_Base->TAluno1->Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
    auto r = w.Impressao();
    QVERIFY(r);
    const auto itens = r->itens();
    // The dots in the captions are part of the text and are compared as they are. Sexo and
    // Localizacao print here as the stored letters, not as boxes.
    confereValores(itens, {"lbTitulo=DADOS DO ALUNO", "Empresa=ESCOLA MUNICIPAL SOL", "lbCodigo=Matrícula / Aluno..:",
                           "Codigo=000001", "Aluno=ANA LIMA", "DataNasc=04/03/2015", "Religiao=CATÓLICA", "Sexo=F",
                           "Localizacao=R", "Email=ana@exemplo.com", "Turma=1º ANO A - 2026", "lbTurma=Turma........:",
                           "lbPai=Nome do Pai........:", "Pai=PEDRO LIMA", "PaiProfissao=PEDREIRO",
                           "TelTrabalho=(44) 9999-1111", "MaeNacionalidade=BRASILEIRA", "lbMae=Nome da Mãe........:",
                           "Responsavel=MARIA LIMA", "RespProfissao=AVÓ", "lbObservacoes=Observações:",
                           "Observacoes=USA ÓCULOS"});
    QCOMPARE(r->paginas(), 1);
    // The count is still the one message from the attempt without a student, so building the sheet
    // raised none.
    QVERIFY(msgs.textos().size() == 1);
    clica(w.BtImprimir);
    const auto previas = w.findChildren<QPrintPreviewDialog *>();
    QCOMPARE(previas.size(), 1);
    QVERIFY(previas.first()->isVisible());
}

// These tests create widgets and need a QApplication, which this macro sets up before running
// them.
QTEST_MAIN(TesteFichasAluno)
#include "tst_fichasaluno.moc"
