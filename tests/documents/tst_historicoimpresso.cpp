// The printed transcript: the front's grid (nine-year years and eight-year séries in their
// columns, blanks and " - ", hour totals summed afresh by each output), the student's and
// school's boxes; the verso's physical-education tables, year list, transfer block and
// certificate; a whole transcript against its reviewed item lists and read back from its PDF;
// and the menu entry "Imprimir Histórico" from the chooser to the verso.
#include "ApoioHistorico.h"
#include "ApoioImpressao.h"
#include "EscolhaAlunoHistorico.h"
#include "FrenteHistorico.h"
#include "ImprimeHistorico.h"
#include "JanelasDocumentos.h"
#include "Mensagens.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "VersoHistorico.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioHistorico;
using ImpressaoHistorico::Fontes;
using ImpressaoHistorico::Impressao;

namespace {

Impressao impressaoDe(const QString &linhas)
{
    Fontes f;
    f.aluno = QStringLiteral("000001");
    f.nomeAluno = QStringLiteral("ANA");
    f.historico = linhasHistorico(linhas);
    return ImpressaoHistorico::monta(f);
}

ListaImpressa::Escola escolaDe(const QVariantMap &linha)
{
    ListaImpressa::Escola e;
    e.linha = linha;
    e.Empresa = linha.value(QStringLiteral("Empresa")).toString();
    return e;
}

// The texts of the items of an id, in the order drawn.
QStringList textos(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    return ApoioImpressao::porId(itens).value(id);
}

QString texto(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    const QStringList t = textos(itens, id);
    return t.isEmpty() ? QStringLiteral("<nenhum>") : t.join(u'|');
}

QString totais(const QList<Relatorio::Desenhado> &itens)
{
    QStringList t;
    for (int k = 1; k <= 14; ++k)
        t << texto(itens, QStringLiteral("Total%1").arg(k));
    return t.join(u' ');
}

// Prints the preview's document to a PDF file and returns its text.
QString textoDaPrevia(QPrintPreviewDialog *previa, const QString &arquivo)
{
    QPrinter *p = previa->printer();
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(arquivo);
    emit previa->paintRequested(p);
    return ApoioImpressao::textoPdf(arquivo);
}

} // namespace

class TesteHistoricoImpresso : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void grade_data();
    void grade();
    void semDisciplinas();
    void totaisACadaSaida();
    void transferencia_data();
    void transferencia();
    void educacaoFisica();
    void certificado();
    void transcricaoCompleta();
    void entradaDoMenu();
    void leituraQueFalha();

private:
    std::unique_ptr<BancoTeste> m_banco;
    QTemporaryDir m_pasta;
};

// ANA's transcript (ApoioHistorico), her register row, the school record's boxes and
// signers, two years of physical education and a transfer in progress with one subject.
void TesteHistoricoImpresso::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    QVERIFY(escola(*m_banco));
    QVERIFY(transcricao(*m_banco));
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral(
             "update tempresa set CGC = '11.222.333/0001-44', Rua = 'RUA DAS FLORES, 10', Bairro = 'CENTRO', "
             "Inscricao = 'PORT. 123/2001', AtoCriacao = 'DEC. 45/1990', DiarioOficial = 'DO 12/03/1990', "
             "Cabecalho1 = 'PREFEITURA MUNICIPAL DE VILA NOVA', Cabecalho2 = 'SECRETARIA DE EDUCAÇÃO', "
             "Secretario = 'MARTA SOUZA', SecretarioAutN = 'SEC-778', Diretor = 'PAULO LIMA', "
             "DiretorRegN = 'DIR-991'"),
         QStringLiteral("update taluno set DataNasc = '2008-03-05', Sexo = 'F', Naturalidade = 'VILA NOVA', "
                        "Nacionalidade = 'BRASILEIRA', Pai = 'JOSÉ DA SILVA', Mae = 'MARIA DA SILVA', "
                        "ObsHistorico1 = 'ALUNA TRANSFERIDA EM 2022.' where Codigo = '000001'"),
         QStringLiteral("insert into teducacaofisica (Aluno, Ano, Serie, aulas, frequencia, Observacao) values "
                        "('000001', 2019, '6', 80, 75, 'DISPENSADA NO 2º SEMESTRE'), "
                        "('000001', 2020, '6', 80, 90, null)"),
         QStringLiteral("insert into ttransferencia (Aluno, DataAte, Tipo, Turno, Serie, Turma, Numero, Ano) values "
                        "('000001', '2022-06-30', 'R', 'Manhã', '7', 'A', '12', 2022)"),
         QStringLiteral("insert into titenstransferencia (Aluno, Disciplina, Disciplina1, Aulasdadas, Faltas, "
                        "Unidade1, Unidade2, Observacao) values ('000001', '000001', 'MATEMÁTICA', 40, 2, '6.0', "
                        "'7.0', 'RECUPERAÇÃO')")}));
}

void TesteHistoricoImpresso::cleanupTestCase() { m_banco.reset(); }

// The grid of one subject: the nine regular columns as "mark/hours" (empty when both are),
// the five stages as copied, and the fourteen totals.
void TesteHistoricoImpresso::grade_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<QString>("regulares"); // columns 1..9 joined with ";"
    QTest::addColumn<QString>("etapas");    // EJA{s}/CHE{s} joined with ";"
    QTest::addColumn<QString>("totais");

    const QString semEtapas = QStringLiteral(" - /; - /; - /; - /; - /");
    QTest::newRow("ano 1 do sistema de nove anos na coluna 1")
        << "000001 2015 A 8.0 9 AURORA 800"
        << "8.0/800;;;;;;;;" << semEtapas << "800 0 0 0 0 0 0 0 0 0 0 0 0 0";
    QTest::newRow("série 1 sobre o ano 2: a série aparece, as duas horas somam")
        << "000002 2016 A 6.0 9 AURORA 80;000001 2015 A 7.0 8 AURORA 100"
        << ";7.0/100;;;;;;;" << semEtapas << "0 180 0 0 0 0 0 0 0 0 0 0 0 0";
    QTest::newRow("série k na coluna k + 1") << "000005 2019 A 5.5 8 AURORA 120"
                                             << ";;;;;5.5/120;;;" << semEtapas << "0 0 0 0 0 120 0 0 0 0 0 0 0 0";
    QTest::newRow("série 9 do sistema de oito anos não tem coluna")
        << "000009 2023 A 9.0 8 AURORA 200"
        << ";;;;;;;;" << semEtapas << "0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    QTest::newRow("nota vazia copiada e horas 0") << "000003 2017 A - 9 AURORA 0"
                                                  << ";; -/0;;;;;;" << semEtapas << "0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    QTest::newRow("horas nulas: célula vazia, total 0") << "000004 2018 A 7.0 9 AURORA -"
                                                        << ";;;7.0/;;;;;" << semEtapas << "0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    QTest::newRow("marcador 0: nenhuma coluna") << "000006 2020 A 7.0 0 AURORA 80"
                                                << ";;;;;;;;" << semEtapas << "0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    QTest::newRow("etapas da EJA") << "000016 2021 A 9.0 - AURORA 100;000014 2020 A - - AURORA 50"
                                   << ";;;;;;;;"
                                   << " -/50; - /;9.0/100; - /; - /"
                                   << "0 0 0 0 0 0 0 0 0 50 0 100 0 0";
}

void TesteHistoricoImpresso::grade()
{
    QFETCH(QString, linhas);
    QFETCH(QString, regulares);
    QFETCH(QString, etapas);
    QFETCH(QString, totais);
    std::unique_ptr<Relatorio> r = TF_Historico1_1(impressaoDe(linhas), {});
    const QList<Relatorio::Desenhado> itens = r->itens();
    QCOMPARE(textos(itens, QStringLiteral("Disciplina1")), QStringList{QStringLiteral("DISCIPLINA A")});
    QStringList colunas;
    for (int k = 1; k <= 9; ++k) {
        const QString n = texto(itens, QStringLiteral("n%1").arg(k));
        const QString h = texto(itens, QStringLiteral("h%1").arg(k));
        colunas << (n.isEmpty() && h.isEmpty() ? QString() : n + u'/' + h);
    }
    QCOMPARE(colunas.join(u';'), regulares);
    QStringList e;
    for (int s = 1; s <= 5; ++s)
        e << texto(itens, QStringLiteral("EJA%1").arg(s)) + u'/' + texto(itens, QStringLiteral("CHE%1").arg(s));
    QCOMPARE(e.join(u';'), etapas);
    QCOMPARE(::totais(itens), totais);
}

// No transcript rows: the page still prints, with its headings, the student's boxes and
// totals of "0"; a student without a birth date shows an empty date.
void TesteHistoricoImpresso::semDisciplinas()
{
    Impressao h;
    h.aluno = {{QStringLiteral("Codigo"), QStringLiteral("000003")},
               {QStringLiteral("Aluno"), QStringLiteral("CARLA")},
               {QStringLiteral("DataNasc"), QVariant(QMetaType(QMetaType::QDate))}};
    std::unique_ptr<Relatorio> r = TF_Historico1_1(h, escolaDe({{QStringLiteral("Empresa"), Escola}}));
    const QList<Relatorio::Desenhado> itens = r->itens();
    QCOMPARE(r->paginas(), 1);
    QVERIFY(textos(itens, QStringLiteral("Disciplina1")).isEmpty());
    QCOMPARE(::totais(itens), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(texto(itens, QStringLiteral("lbTitulo")), QStringLiteral("HISTÓRICO ESCOLAR - ENSINO FUNDAMENTAL "));
    QCOMPARE(texto(itens, QStringLiteral("Aluno")), QStringLiteral("CARLA"));
    QCOMPARE(texto(itens, QStringLiteral("Codigo")), QStringLiteral("000003"));
    QCOMPARE(texto(itens, QStringLiteral("Empresa")), Escola);
    QCOMPARE(texto(itens, QStringLiteral("DataNasc")), QString());
    QCOMPARE(texto(itens, QStringLiteral("lbColuna2")), QStringLiteral("1ª SÉRIE/ 2º ANO"));
    QCOMPARE(texto(itens, QStringLiteral("lbColuna14")), QStringLiteral("EST V"));
}

// Each output sums the totals afresh: the items asked for twice and the PDF show the same.
void TesteHistoricoImpresso::totaisACadaSaida()
{
    std::unique_ptr<Relatorio> r = TF_Historico1_1(
        impressaoDe(QStringLiteral("000002 2016 A 6.0 9 AURORA 80;000002 2016 B 7.0 9 AURORA 120")), {});
    const QString esperado = QStringLiteral("0 200 0 0 0 0 0 0 0 0 0 0 0 0");
    QCOMPARE(::totais(r->itens()), esperado);
    QCOMPARE(::totais(r->itens()), esperado);
    const QString arquivo = m_pasta.filePath(QStringLiteral("totais.pdf"));
    QVERIFY(r->pdf(arquivo));
    QVERIFY(r->pdf(arquivo));
    const QString pdf = ApoioImpressao::textoPdf(arquivo).simplified();
    QVERIFY2(pdf.contains(QStringLiteral("TOTAL DE CARGA HORÁRIA 0 200 0 0 0 0 0 0 0 0 0 0 0 0")), qPrintable(pdf));
}

// The transfer record: its block, the course box marked by its type, the certificate's verb;
// its subject marks, with their heading, only when there are any.
void TesteHistoricoImpresso::transferencia_data()
{
    QTest::addColumn<int>("ano"); // 0: no transfer record
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("comItens");
    QTest::addColumn<QString>("caixas"); // QRLabel12/QRLabel13, "<nenhum>" when no block
    QTest::addColumn<QString>("verbo");

    QTest::newRow("sem transferência") << 0 << "" << false << "<nenhum>/<nenhum>"
                                       << "concluiu a/o";
    QTest::newRow("EJA") << 2022 << "E" << true << "X/"
                         << "esta cursando a/o";
    QTest::newRow("regular") << 2022 << "R" << true << "/X"
                             << "esta cursando a/o";
    QTest::newRow("outro tipo: nenhuma caixa") << 2022 << "T" << false << "/"
                                               << "esta cursando a/o";
    QTest::newRow("ano 1900: o bloco sem as notas") << 1900 << "R" << true << "/X"
                                                    << "esta cursando a/o";
}

void TesteHistoricoImpresso::transferencia()
{
    QFETCH(int, ano);
    QFETCH(QString, tipo);
    QFETCH(bool, comItens);
    QFETCH(QString, caixas);
    QFETCH(QString, verbo);
    Fontes f;
    f.aluno = QStringLiteral("000001");
    f.historico = linhasHistorico(QStringLiteral("000006 2021 A 7.0 9"));
    if (ano)
        f.transferencia = QVariantMap{{QStringLiteral("Ano"), ano},
                                      {QStringLiteral("DataAte"), QDate(2022, 6, 30)},
                                      {QStringLiteral("Tipo"), tipo},
                                      {QStringLiteral("Turno"), QStringLiteral("Tarde")},
                                      {QStringLiteral("Serie"), QStringLiteral("7º ANO")},
                                      {QStringLiteral("Turma"), QStringLiteral("B")},
                                      {QStringLiteral("Numero"), QStringLiteral("7")}};
    if (comItens)
        f.itensTransferencia << QVariantMap{{QStringLiteral("Aluno"), QStringLiteral("000001")},
                                            {QStringLiteral("Disciplina1"), QStringLiteral("ARTES")},
                                            {QStringLiteral("Unidade1"), QStringLiteral("8.0")},
                                            {QStringLiteral("Faltas"), 3}};
    const Impressao h = ImpressaoHistorico::monta(f);
    const QList<Relatorio::Desenhado> itens = TF_Historico1_1v(h, {})->itens();
    QCOMPARE(texto(itens, QStringLiteral("QRLabel12")) + u'/' + texto(itens, QStringLiteral("QRLabel13")), caixas);
    QCOMPARE(texto(itens, QStringLiteral("QRLabel31")), verbo);
    const bool bloco = ano != 0;
    QCOMPARE(textos(itens, QStringLiteral("lbTransferencia")).size(), bloco ? 1 : 0);
    if (bloco) {
        QCOMPARE(texto(itens, QStringLiteral("TransfAno")), QString::number(ano));
        QCOMPARE(texto(itens, QStringLiteral("DataAte")), QStringLiteral("30/06/2022"));
        QCOMPARE(texto(itens, QStringLiteral("TransfSerie")), QStringLiteral("7º ANO"));
        QCOMPARE(texto(itens, QStringLiteral("Turma")) + texto(itens, QStringLiteral("Numero")), QStringLiteral("B7"));
    }
    // the marks of a transfer of a year after 1900
    const bool notas = comItens && ano > 1900;
    QCOMPARE(texto(itens, QStringLiteral("Disciplina1")), notas ? QStringLiteral("ARTES") : QStringLiteral("<nenhum>"));
    QCOMPARE(textos(itens, QStringLiteral("lbComponentesT")).size(), notas ? 1 : 0);
    if (notas)
        QCOMPARE(texto(itens, QStringLiteral("Unidade1")) + u'/' + texto(itens, QStringLiteral("Faltas")),
                 QStringLiteral("8.0/3"));
    // the year list's heading prints whatever follows
    QCOMPARE(textos(itens, QStringLiteral("lbRegistros")), QStringList{QStringLiteral("REGISTROS COMPLEMENTARES")});
}

// Six years of physical education to a table: a seventh year opens a further table (nothing
// is left out), and every year's remark is listed; no year leaves the six columns empty.
void TesteHistoricoImpresso::educacaoFisica()
{
    Impressao h;
    std::unique_ptr<Relatorio> vazio = TF_Historico1_1v(h, {});
    QList<Relatorio::Desenhado> itens = vazio->itens();
    QCOMPARE(textos(itens, QStringLiteral("Ano1Sai")), QStringList{QString()});
    QCOMPARE(textos(itens, QStringLiteral("Freq6Sai")), QStringList{QString()});
    QVERIFY(textos(itens, QStringLiteral("Ano7Sai")).isEmpty());
    QCOMPARE(texto(itens, QStringLiteral("QRMemo2")), QString());

    for (int i = 0; i < 7; ++i)
        h.educacaoFisica << QVariantMap{
            {QStringLiteral("Ano"), 2015 + i},
            {QStringLiteral("Serie"), QString::number(1 + i)},
            {QStringLiteral("aulas"), 80 + i},
            {QStringLiteral("frequencia"), 70 + i},
            {QStringLiteral("Observacao"), i % 3 == 0 ? QVariant(QStringLiteral("OBS %1").arg(2015 + i)) : QVariant()}};
    itens = TF_Historico1_1v(h, {})->itens();
    QCOMPARE(texto(itens, QStringLiteral("Ano1Sai")), QStringLiteral("2015"));
    QCOMPARE(texto(itens, QStringLiteral("Serie6Sai")), QStringLiteral("6"));
    QCOMPARE(texto(itens, QStringLiteral("Aulas6Sai")), QStringLiteral("85"));
    QCOMPARE(texto(itens, QStringLiteral("Freq7Sai")), QStringLiteral("76"));
    QCOMPARE(texto(itens, QStringLiteral("Ano7Sai")), QStringLiteral("2021"));
    QCOMPARE(texto(itens, QStringLiteral("Ano12Sai")), QString());
    QCOMPARE(textos(itens, QStringLiteral("lbAnoLetivo")).size(), 2);
    QCOMPARE(texto(itens, QStringLiteral("QRMemo2")), QStringLiteral("OBS 2015\nOBS 2018\nOBS 2021"));
}

// The certificate takes the course and year of the last year listed and the name its rows
// carry; the place line is the school's town and state with the day's date; without any
// year the sentence has an empty name and course and the year 0.
void TesteHistoricoImpresso::certificado()
{
    const ListaImpressa::Escola e = escolaDe({{QStringLiteral("Cidade"), QStringLiteral("VILA NOVA")},
                                              {QStringLiteral("Estado"), QStringLiteral("PE")},
                                              {QStringLiteral("Diretor"), QStringLiteral("PAULO LIMA")}});
    Impressao h = impressaoDe(QStringLiteral("000007 2021 A 7.0 8;000006 2020 A 7.0 8"));
    QList<Relatorio::Desenhado> itens = TF_Historico1_1v(h, e, QDate(2021, 3, 5))->itens();
    QCOMPARE(texto(itens, QStringLiteral("NomeAluno")), QStringLiteral("ANA"));
    QCOMPARE(texto(itens, QStringLiteral("CursoAluno")), QStringLiteral("7ª série"));
    QCOMPARE(texto(itens, QStringLiteral("AnoReferencia")), QStringLiteral("2021"));
    QCOMPARE(texto(itens, QStringLiteral("QRMemo3")), QStringLiteral("VILA NOVA/PE, 05/03/2021"));
    QCOMPARE(texto(itens, QStringLiteral("Diretor")), QStringLiteral("PAULO LIMA"));
    // the years in the order the transcript reaches them
    QCOMPARE(textos(itens, QStringLiteral("descreve")), (QStringList{"6ª série", "7ª série"}));
    QCOMPARE(textos(itens, QStringLiteral("Ano")), (QStringList{"2020", "2021"}));
    // the sentence's parts follow one another on their line
    const auto partes = ApoioImpressao::comId(itens, QStringLiteral("QRLabel31"))
                        + ApoioImpressao::comId(itens, QStringLiteral("CursoAluno"))
                        + ApoioImpressao::comId(itens, QStringLiteral("lbEnsinoFundamental"))
                        + ApoioImpressao::comId(itens, QStringLiteral("AnoReferencia"))
                        + ApoioImpressao::comId(itens, QStringLiteral("lbLeis"));
    for (int i = 1; i < partes.size(); ++i) {
        QCOMPARE(partes[i].mm.top(), partes[0].mm.top());
        QVERIFY(partes[i].mm.left() >= partes[i - 1].mm.right() - 0.01);
    }

    itens = TF_Historico1_1v(Impressao{}, e, QDate(2021, 3, 5))->itens();
    QCOMPARE(texto(itens, QStringLiteral("NomeAluno")), QString());
    QCOMPARE(texto(itens, QStringLiteral("CursoAluno")), QString());
    QCOMPARE(texto(itens, QStringLiteral("AnoReferencia")), QStringLiteral("0"));
    QCOMPARE(textos(itens, QStringLiteral("descreve")), QStringList());
    QCOMPARE(texto(itens, QStringLiteral("lbRegistros")), QStringLiteral("REGISTROS COMPLEMENTARES"));
}

// ANA's transcript read from the server, front and verso, item by item against the reviewed
// lists, and the verso read back from its PDF as a person reads it.
void TesteHistoricoImpresso::transcricaoCompleta()
{
    QString erro;
    const std::optional<Impressao> h = ImpressaoHistorico::le(m_banco->db(), QStringLiteral("000001"), &erro);
    QVERIFY2(h, qPrintable(erro));
    const ListaImpressa::Escola e = ListaImpressa::escola(m_banco->db(), &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    std::unique_ptr<Relatorio> frente = TF_Historico1_1(*h, e);
    QString dif = ApoioImpressao::confereReferencia(frente->itens(),
                                                    QStringLiteral("documents/referencias/historico_frente.txt"));
    QVERIFY2(dif.isEmpty(), qPrintable(dif));
    std::unique_ptr<Relatorio> verso = TF_Historico1_1v(*h, e, QDate(2022, 7, 1));
    // the certificate's sentence is set part after part by the width of each text in the
    // machine's font: those places are checked by 'certificado', and written here as 0
    QList<Relatorio::Desenhado> itens = verso->itens();
    static const QStringList frase{"lbCertificamos",      "NomeAluno",     "QRLabel31", "CursoAluno",
                                   "lbEnsinoFundamental", "AnoReferencia", "lbLeis"};
    for (Relatorio::Desenhado &d : itens)
        if (frase.contains(d.id))
            d.mm.moveLeft(0);
    dif = ApoioImpressao::confereReferencia(itens, QStringLiteral("documents/referencias/historico_verso.txt"));
    QVERIFY2(dif.isEmpty(), qPrintable(dif));

    const QString arquivo = m_pasta.filePath(QStringLiteral("verso.pdf"));
    QVERIFY(verso->pdf(arquivo));
    const QString pdf = ApoioImpressao::textoPdf(arquivo).simplified();
    for (const QString &visto :
         {QStringLiteral("REGISTROS COMPLEMENTARES"), QStringLiteral("2021 ESCOLA MUNICIPAL AURORA VILA NOVA PE"),
          QStringLiteral("TRANSFERÊNCIA EM CURSO"), QStringLiteral("MATEMÁTICA 6.0 7.0"),
          QStringLiteral("Certificamos que ANA"),
          QStringLiteral("esta cursando a/o 7 série/ano do Ensino Fundamental no "
                         "ano letivo de 2022 na forma das Leis"),
          QStringLiteral("VILA NOVA/PE, 01/07/2022"), QStringLiteral("ALUNA TRANSFERIDA EM 2022.")})
        QVERIFY2(pdf.contains(visto), qPrintable(visto + QStringLiteral(" em: ") + pdf));
}

// "Notas" > "Imprimir Histórico": the incomplete rows go, the chooser asks, the front is
// previewed, the verso question is asked, and "Sim" previews the verso; "Não" stops there,
// and giving up in the chooser previews nothing.
void TesteHistoricoImpresso::entradaDoMenu()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into thistorico1 (Aluno, Ano, Estabelecimento, Disciplina) values "
                                         "('000001', 0, 'E', '000009')")));
    m_banco->outraConexao(TF_Principal::nomeConexao());
    RegistroJanelas::limpa();
    RegistraJanelasDocumentos();
    TF_Principal principal;
    QVERIFY(principal.ADConnection().open());
    principal.AplicaDireitosUsuario();
    QAction *entrada = principal.acao({QStringLiteral("Notas   "), QStringLiteral("Imprimir Histórico")});
    QVERIFY(entrada && entrada->isEnabled());

    for (const bool verso : {true, false}) {
        QStringList previas;
        // each preview printed to a PDF, its text kept, then closed
        std::function<void(QPrintPreviewDialog *)> le = [&](QPrintPreviewDialog *p) {
            previas << p->windowTitle() + u'\n'
                           + textoDaPrevia(p, m_pasta.filePath(QStringLiteral("previa%1.pdf").arg(previas.size())));
            if (verso && previas.size() == 1)
                quandoAbrir<QPrintPreviewDialog>(this, le);
            p->reject();
        };
        quandoAbrir<TF_ConsAlunos>(this, [&](TF_ConsAlunos *escolha) {
            digita(escolha->Edit1, QStringLiteral("ana"));
            quandoAbrir<QPrintPreviewDialog>(this, le);
            escolha->Grade1->setCurrentIndex(escolha->qAluno->index(0, 0));
            escolha->BitBtn1->click();
        });
        Mensagens::Gravador g;
        g.responde({verso});
        entrada->trigger();
        QCOMPARE(g.textos(), QStringList{QStringLiteral("Deseja imprimir o verso do histórico? ")});
        QCOMPARE(int(previas.size()), verso ? 2 : 1);
        QVERIFY(previas[0].startsWith(QStringLiteral("Histórico Escolar - Ensino Fundamental\n")));
        QVERIFY2(previas[0].contains(QStringLiteral("MATEMÁTICA")) && previas[0].contains(QStringLiteral("ANA")),
                 qPrintable(previas[0]));
        if (verso)
            QVERIFY2(previas[1].contains(QStringLiteral("CERTIFICADO")), qPrintable(previas[1]));
        QCOMPARE(linhas(*m_banco, QStringLiteral("select count(*) from thistorico1 where Ano = 0")),
                 QStringList{QStringLiteral("0")});
    }

    bool perguntou = false, previu = false;
    QObject guarda; // a preview that should not open is closed, and noted
    quandoAbrir<QPrintPreviewDialog>(&guarda, [&](QPrintPreviewDialog *p) {
        previu = true;
        p->reject();
    });
    quandoAbrir<TF_ConsAlunos>(this, [&](TF_ConsAlunos *escolha) {
        perguntou = true;
        escolha->BtSair->click();
    });
    Mensagens::Gravador g;
    entrada->trigger();
    QVERIFY(perguntou);
    QVERIFY(!previu);
    QVERIFY(g.textos().isEmpty());
    RegistroJanelas::limpa();
}

// A read that fails shows the database's message and prints nothing: no transcript from part
// of its rows.
void TesteHistoricoImpresso::leituraQueFalha()
{
    QVERIFY(m_banco->exec(QStringLiteral("rename table ttransferencia to ttransferencia_fora")));
    bool previu = false;
    QObject guarda;
    quandoAbrir<QPrintPreviewDialog>(&guarda, [&](QPrintPreviewDialog *p) {
        previu = true;
        p->reject();
    });
    quandoAbrir<TF_ConsAlunos>(this, [&](TF_ConsAlunos *escolha) {
        digita(escolha->Edit1, QStringLiteral("ana"));
        escolha->Grade1->setCurrentIndex(escolha->qAluno->index(0, 0));
        escolha->BitBtn1->click();
    });
    Mensagens::Gravador g;
    ImprimeHistorico(nullptr, m_banco->nomeConexao());
    QVERIFY(m_banco->exec(QStringLiteral("rename table ttransferencia_fora to ttransferencia")));
    QVERIFY(!previu);
    QCOMPARE(g.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Erro});
    QVERIFY2(g.ultimo().contains(QStringLiteral("ttransferencia")), qPrintable(g.ultimo()));
}

QTEST_MAIN(TesteHistoricoImpresso)
#include "tst_historicoimpresso.moc"
