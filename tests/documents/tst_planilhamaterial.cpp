// The material and school-meals distribution sheets of the documents hub: which students each
// choice lists, the transfer mark from the latest status row of the year, the numbering, the
// messages, the header delivered beside the program, and the route panel of the hub.
#include "../grades/ApoioNotas.h"
#include "ApoioConsulta.h"
#include "ApoioImpressao.h"
#include "Certificado.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "PlanilhaMaterialMerenda.h"
#include "Relatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;
using namespace PlanilhaMaterialMerenda;

Q_DECLARE_METATYPE(PlanilhaMaterialMerenda::Tipo)
Q_DECLARE_METATYPE(PlanilhaMaterialMerenda::Sexo)
Q_DECLARE_METATYPE(PlanilhaMaterialMerenda::Modalidade)

// Year 2023. Class 000001 "1º ANO A": ANA (F, urban, no route, in person), BRUNO (M, urban,
// ROTA SERRA, remote), EDUARDO (M, no location, an empty route, in person). Class 000002
// "2º ANO B": CARLA (F, rural, ROTA SERRA, hybrid), DANIEL (M, rural, no route, in person),
// FABIO (M, urban, no route, in person). GABRIEL (ROTA VALE) is enrolled in 2022 only.
// Status rows, stored so that the row a query without order gives last is not the latest:
// CARLA transferred in March and active again in August (no mark); FABIO active in February and
// transferred in September (marked); ANA transferred in 2022 only (no mark).
class TestePlanilhaMaterial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void alunos_data();
    void alunos();
    void cabecalhoDaFolha_data();
    void cabecalhoDaFolha();
    void merendaNumerada();
    void leituraQueFalha();
    void cabecalhoEntregueNoPdf();
    void painelDeRotas();
    void imprimeDaJanela();

private:
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Mensagens::Gravador> m_mensagens;
    std::unique_ptr<TF_Certificado> m_janela;
};

void TestePlanilhaMaterial::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(executa(
        *m_banco,
        {"update tempresa set Empresa = 'ESCOLA MUNICIPAL MODELO'",
         "insert into tturma (Codigo, Descricao) values ('000001', '1º ANO A'), ('000002', '2º ANO B')",
         "insert into trotas (id, RotaTransporte) values (1, 'ROTA SERRA'), (2, 'ROTA VALE')",
         "insert into taluno (Codigo, Aluno, Sexo, Localizacao, RotaTransporte, Endereco, Bairro, Pai, Mae, CPF, RG) "
         "values ('000001', 'ANA', 'F', 'U', null, 'RUA A, 1', 'CENTRO', 'JOSÉ', 'MARIA', '111.111.111-11', 'RG1'), "
         "('000002', 'BRUNO', 'M', 'U', 'ROTA SERRA', 'RUA B, 2', 'ALTO', 'PEDRO', 'PAULA', '222', 'RG2'), "
         "('000003', 'CARLA', 'F', 'R', 'ROTA SERRA', 'SÍTIO C', 'ZONA RURAL', 'JOÃO', 'RITA', '333', 'RG3'), "
         "('000004', 'DANIEL', 'M', 'R', null, 'SÍTIO D', 'ZONA RURAL', 'LUIS', 'LUCIA', '444', 'RG4'), "
         "('000005', 'EDUARDO', 'M', null, '', 'RUA E, 5', 'CENTRO', null, 'ELISA', null, null), "
         "('000006', 'FABIO', 'M', 'U', null, 'RUA F, 6', 'BAIXO', 'ARTUR', 'BIA', '666', 'RG6'), "
         "('000007', 'GABRIEL', 'M', 'U', 'ROTA VALE', 'RUA G, 7', 'CENTRO', 'RUI', 'ANA', '777', 'RG7')",
         "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano, modalidade) values "
         "('000006', 'FABIO', '000002', '2º ANO B', 2023, 'P'), ('000005', 'EDUARDO', '000001', '1º ANO A', 2023, "
         "'P'), "
         "('000004', 'DANIEL', '000002', '2º ANO B', 2023, 'P'), ('000003', 'CARLA', '000002', '2º ANO B', 2023, 'H'), "
         "('000002', 'BRUNO', '000001', '1º ANO A', 2023, 'R'), ('000001', 'ANA', '000001', '1º ANO A', 2023, 'P'), "
         "('000007', 'GABRIEL', '000001', '1º ANO A', 2022, 'P')",
         "insert into tsituacao (Aluno, Ano, data, Ativo) values "
         "('000003', 2023, '2023-08-01', 'A'), ('000003', 2023, '2023-03-01', 'T'), "
         "('000006', 2023, '2023-09-10', 'T'), ('000006', 2023, '2023-02-01', 'A'), "
         "('000001', 2022, '2022-11-01', 'T')"}));
}

void TestePlanilhaMaterial::init()
{
    m_mensagens = std::make_unique<Mensagens::Gravador>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
}

void TestePlanilhaMaterial::cleanup()
{
    delete F_Consulta;
    F_Consulta = nullptr;
    QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
    m_janela.reset();
    m_mensagens.reset();
}

void TestePlanilhaMaterial::cleanupTestCase() { m_banco.reset(); }

void TestePlanilhaMaterial::alunos_data()
{
    QTest::addColumn<bool>("porRota");
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<Sexo>("sexo");
    QTest::addColumn<Modalidade>("modalidade");
    QTest::addColumn<QString>("turma"); // code of the class chosen ("" none)
    QTest::addColumn<QString>("rota");  // the route edit
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QString>("mensagem");

    const Tipo M = Tipo::Material, R = Tipo::Merenda;
    const Sexo ambos = Sexo::Ambos;
    const Modalidade geral = Modalidade::Geral;
    const QString fabioT = QStringLiteral("FABIO (Transferido(a) )");
    auto caso = [](const char *nome, bool porRota, Tipo t, Sexo s, Modalidade m, const char *turma, const QString &rota,
                   const QStringList &nomes, const QString &mensagem = QString()) {
        QTest::newRow(nome) << porRota << t << s << m << QString::fromUtf8(turma) << rota << nomes << mensagem;
    };
    // the class sheet: "Geral" and "Ambos" add no condition; a transfer marked from the latest row
    caso("turma", false, M, ambos, geral, "000001", "", {"ANA", "BRUNO", "EDUARDO"});
    caso("turma, último registro transferido", false, M, ambos, geral, "000002", "", {"CARLA", "DANIEL", fabioT});
    caso("presencial", false, M, ambos, Modalidade::Presencial, "000001", "", {"ANA", "EDUARDO"});
    caso("remoto", false, R, ambos, Modalidade::Remoto, "000001", "", {"BRUNO"});
    caso("híbrido", false, M, ambos, Modalidade::Hibrido, "000002", "", {"CARLA"});
    caso("masculino", false, M, Sexo::Masculino, geral, "000002", "", {"DANIEL", fabioT});
    caso("feminino", false, M, Sexo::Feminino, geral, "000002", "", {"CARLA"});
    caso("turma sem alunos na modalidade", false, M, ambos, Modalidade::Remoto, "000002", "", {});
    caso("sem turma", false, M, ambos, geral, "", "", {}, QStringLiteral("Selecione uma Turma"));
    // a route, whatever the class chosen: material with the class after the name, meals without
    caso("rota, material", true, M, ambos, geral, "000001", "ROTA SERRA", {"BRUNO (1º ANO A)", "CARLA (2º ANO B)"});
    caso("rota, merenda", true, R, ambos, geral, "", "ROTA SERRA", {"BRUNO", "CARLA"});
    caso("rota, feminino", true, M, Sexo::Feminino, geral, "", "ROTA SERRA", {"CARLA (2º ANO B)"});
    caso("rota sem alunos no ano", true, M, ambos, geral, "", "ROTA VALE", {});
    caso("sem rota", true, M, ambos, geral, "000001", "", {}, QStringLiteral("Rota não selecionada"));
    // without a route: never a student with one, rural students never on the urban sheets; no
    // location counts as urban and an empty route as none
    caso("rural sem rota", true, M, ambos, geral, "", TextosSemRota[0], {"DANIEL (2º ANO B)"});
    caso("urbana sem rota", true, M, ambos, geral, "", TextosSemRota[1],
         {"ANA (1º ANO A)", "EDUARDO (1º ANO A)", fabioT});
    caso("urbana sem rota, merenda", true, R, ambos, geral, "", TextosSemRota[1], {"ANA", "EDUARDO", fabioT});
    caso("urbana sem rota por turma", true, M, ambos, geral, "000001", TextosSemRota[2],
         {"ANA (1º ANO A)", "EDUARDO (1º ANO A)"});
    caso("urbana sem rota por turma, outra turma", true, M, ambos, geral, "000002", TextosSemRota[2], {fabioT});
    caso("urbana sem rota por turma sem turma", true, M, ambos, geral, "", TextosSemRota[2], {},
         QStringLiteral("Selecione uma Turma"));
}

void TestePlanilhaMaterial::alunos()
{
    QFETCH(bool, porRota);
    QFETCH(Tipo, tipo);
    QFETCH(Sexo, sexo);
    QFETCH(Modalidade, modalidade);
    QFETCH(QString, turma);
    QFETCH(QString, rota);
    QFETCH(QStringList, nomes);
    QFETCH(QString, mensagem);
    const QHash<QString, QString> turmas{{"000001", "1º ANO A"}, {"000002", "2º ANO B"}};
    Pedido p{tipo, 1, sexo, modalidade, 2023, turma, turmas.value(turma), rota};
    QString m = QStringLiteral("não apagada");
    bool erro = true;
    const auto r = porRota ? daRota(m_banco->db(), p, {}, &m, &erro) : daTurma(m_banco->db(), p, {}, &m, &erro);
    QCOMPARE(m, mensagem);
    QVERIFY(!erro);
    QCOMPARE(bool(r), mensagem.isEmpty());
    if (!r)
        return;
    const auto itens = r->itens();
    QCOMPARE(ApoioImpressao::porId(itens).value("Aluno1"), nomes);
    // an empty sheet still prints its header
    QVERIFY(!ApoioImpressao::comId(itens, "Empresa").isEmpty());
}

void TestePlanilhaMaterial::cabecalhoDaFolha_data()
{
    QTest::addColumn<bool>("porRota");
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("rota");
    QTest::addColumn<QStringList>("rotulo"); // ppLabel19 with ppLabel17
    QTest::addColumn<QStringList>("etapa");  // ppLabel49 (material) or ppLabel39 (meals)
    // the stage is printed on a class's sheets only
    QTest::newRow("material da turma") << false << Tipo::Material << "" << QStringList{"TURMA", "1º ANO A"}
                                       << QStringList{"ETAPA: 7"};
    QTest::newRow("material da rota") << true << Tipo::Material << "ROTA SERRA" << QStringList{"ROTA", "ROTA SERRA"}
                                      << QStringList{};
    QTest::newRow("material sem rota") << true << Tipo::Material << TextosSemRota[0]
                                       << QStringList{"ROTA", TextosSemRota[0]} << QStringList{};
    QTest::newRow("merenda da turma") << false << Tipo::Merenda << "" << QStringList{} << QStringList{"ETAPA: 7"};
    QTest::newRow("merenda da rota") << true << Tipo::Merenda << "ROTA SERRA" << QStringList{} << QStringList{};
}

void TestePlanilhaMaterial::cabecalhoDaFolha()
{
    QFETCH(bool, porRota);
    QFETCH(Tipo, tipo);
    QFETCH(QString, rota);
    QFETCH(QStringList, rotulo);
    QFETCH(QStringList, etapa);
    const Pedido p{tipo, 7, Sexo::Ambos, Modalidade::Geral, 2023, "000001", "1º ANO A", rota};
    QString m;
    const auto r = porRota ? daRota(m_banco->db(), p, {}, &m) : daTurma(m_banco->db(), p, {}, &m);
    QVERIFY2(r, qPrintable(m));
    QCOMPARE(r->paginaLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(r->paginaLayout().pageSize().id(), QPageSize::A4);
    const auto porId = ApoioImpressao::porId(r->itens());
    QCOMPARE(porId.value("ppLabel19") + porId.value("ppLabel17"), rotulo);
    QCOMPARE(porId.value(tipo == Tipo::Material ? "ppLabel49" : "ppLabel39"), etapa);
    QCOMPARE(porId.value("Empresa"), QStringList{"ESCOLA MUNICIPAL MODELO"});
    // without a header delivered, no picture and no line of it
    QVERIFY(porId.value("imgEsquerda").isEmpty() && porId.value("lbSecretaria").isEmpty());
}

void TestePlanilhaMaterial::merendaNumerada()
{
    // the meals sheet numbers its students 1 to n in name order, with their class and family
    const Pedido p{Tipo::Merenda, 1, Sexo::Ambos, Modalidade::Geral, 2023, "", "", TextosSemRota[1]};
    QString m;
    const auto r = daRota(m_banco->db(), p, {}, &m);
    QVERIFY2(r, qPrintable(m));
    const auto porId = ApoioImpressao::porId(r->itens());
    QCOMPARE(porId.value("registro"), (QStringList{"1", "2", "3"}));
    QCOMPARE(porId.value("Aluno1"), (QStringList{"ANA", "EDUARDO", "FABIO (Transferido(a) )"}));
    QCOMPARE(porId.value("turma"), (QStringList{"1º ANO A", "1º ANO A", "2º ANO B"}));
    QCOMPARE(porId.value("pai"), (QStringList{"JOSÉ", "", "ARTUR"}));
    QCOMPARE(porId.value("mae"), (QStringList{"MARIA", "ELISA", "BIA"}));
    QCOMPARE(porId.value("cpf"), (QStringList{"111.111.111-11", "", "666"}));
    QCOMPARE(porId.value("rg"), (QStringList{"RG1", "", "RG6"}));
    QCOMPARE(porId.value("endereco"), (QStringList{"RUA A, 1", "RUA E, 5", "RUA F, 6"}));
    QCOMPARE(porId.value("bairro"), (QStringList{"CENTRO", "CENTRO", "BAIXO"}));
}

void TestePlanilhaMaterial::leituraQueFalha()
{
    // the status of the year cannot be read: the database's message and no sheet, rather than a
    // sheet without its transfer marks
    QVERIFY(m_banco->exec("rename table tsituacao to tsituacao_fora"));
    const Pedido p{Tipo::Material, 1, Sexo::Ambos, Modalidade::Geral, 2023, "000002", "2º ANO B", ""};
    QString m;
    bool erro = false;
    const auto r = daTurma(m_banco->db(), p, {}, &m, &erro);
    QVERIFY(m_banco->exec("rename table tsituacao_fora to tsituacao"));
    QVERIFY(!r);
    QVERIFY(erro);
    QVERIFY(!m.isEmpty());
}

void TestePlanilhaMaterial::cabecalhoEntregueNoPdf()
{
    // the header the installation delivers: padroes.ini and the two pictures beside the program
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    QDir().mkpath(pasta.caminho("imagens"));
    for (const char *f : {"planilha-esquerda.png", "planilha-direita.png"})
        QVERIFY(QFile::copy(QStringLiteral(SORVANTECA_FONTES "/imagens/") + QLatin1String(f),
                            pasta.caminho(QStringLiteral("imagens/") + QLatin1String(f))));
    const Cabecalho c = cabecalhoEntregue();
    QCOMPARE(c.secretaria, QStringLiteral("SECRETARIA MUNICIPAL DA EDUCAÇÃO ESPORTE E CULTURA"));
    QCOMPARE(c.municipio, QStringLiteral("MURUTANÃ - RUVALEMA"));
    QVERIFY(!QImage::fromData(c.figuraEsquerda).isNull());
    QVERIFY(!QImage::fromData(c.figuraDireita).isNull());

    const Pedido p{Tipo::Material, 2, Sexo::Ambos, Modalidade::Geral, 2023, "000002", "2º ANO B", ""};
    QString m;
    const auto r = daTurma(m_banco->db(), p, c, &m);
    QVERIFY2(r, qPrintable(m));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("plano.pdf");
    QVERIFY(r->pdf(arquivo));
    if (qEnvironmentVariableIsSet("PLANILHA_PDF"))
        QFile::copy(arquivo, qEnvironmentVariable("PLANILHA_PDF"));
    const QString texto = ApoioImpressao::textoPdf(arquivo).simplified();
    for (const char *t : {"SECRETARIA MUNICIPAL DA EDUCAÇÃO ESPORTE E CULTURA", "MURUTANÃ - RUVALEMA",
                          "PLANILHA DE ORGANIZAÇÃO DO PLANO DE ESTUDO EMERGENCIAL DAS AULAS REMOTAS",
                          "ESCOLA MUNICIPAL MODELO", "TURMA 2º ANO B", "ETAPA: 2", "SEMANA/DATA", "VIA DE ACESSO",
                          "FABIO (Transferido(a) )", "SÍTIO D", "ASSINATURAS DAS GESTORAS"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QCOMPARE(ApoioImpressao::imagensPdf(arquivo), 2);

    // a picture the settings name but the folder lacks: the sheet prints without it
    QVERIFY(QFile::remove(pasta.caminho("imagens/planilha-direita.png")));
    const Cabecalho semDireita = cabecalhoEntregue();
    QVERIFY(semDireita.figuraDireita.isEmpty() && !semDireita.figuraEsquerda.isEmpty());
    const auto r2 = daTurma(m_banco->db(), p, semDireita, &m);
    QVERIFY(r2);
    const auto porId = ApoioImpressao::porId(r2->itens());
    QVERIFY(porId.contains("imgEsquerda") && !porId.contains("imgDireita"));
}

void TestePlanilhaMaterial::painelDeRotas()
{
    // the search dialog works on the program's connection
    m_banco->outraConexao(QStringLiteral("ADConnection"));
    m_janela = std::make_unique<TF_Certificado>(nullptr, m_banco->nomeConexao());
    m_janela->setAttribute(Qt::WA_DeleteOnClose, false);
    m_janela->show();
    TF_Certificado &j = *m_janela;
    // the class button, and the route panel in its place while the box is ticked
    QVERIFY(j.BitBtn3->isVisible() && j.BitBtn3->isEnabled() && !j.Panel6->isVisible());
    QTest::mouseClick(j.CheckBox2, Qt::LeftButton);
    QVERIFY(!j.BitBtn3->isVisible() && j.Panel6->isVisible());
    QVERIFY(j.Edit1->isReadOnly() && j.Edit1->text().isEmpty() && j.RadioGroup6->checkedId() == -1);

    // a "Sem Rota" item writes its text; the picker, preloaded with it, answers a route's name
    for (int i = 0; i < 3; ++i) {
        j.RadioGroup6->button(i)->click();
        QCOMPARE(j.Edit1->text(), TextosSemRota[i]);
    }
    QCOMPARE(ApoioConsulta::responde(j.SpeedButton4, "ROTA SERRA"), (QStringList{"ROTA SERRA", "ROTA VALE"}));
    QCOMPARE(j.Edit1->text(), QStringLiteral("ROTA SERRA"));
    QCOMPARE(j.RadioGroup6->checkedId(), -1);
    QCOMPARE(Contexto().CodigoConsulta, QStringLiteral("ROTA SERRA"));
    // "Fechar" answers nothing: no route
    ApoioConsulta::responde(j.SpeedButton4, "");
    QCOMPARE(j.Edit1->text(), QString());
    QTest::mouseClick(j.BitBtn5, Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList{"Rota não selecionada"});

    QTest::mouseClick(j.CheckBox2, Qt::LeftButton);
    QVERIFY(j.BitBtn3->isVisible() && !j.Panel6->isVisible());
}

void TestePlanilhaMaterial::imprimeDaJanela()
{
    m_janela = std::make_unique<TF_Certificado>(nullptr, m_banco->nomeConexao());
    m_janela->setAttribute(Qt::WA_DeleteOnClose, false);
    m_janela->show();
    TF_Certificado &j = *m_janela;
    // no class chosen yet
    QTest::mouseClick(j.BitBtn3, Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList{"Selecione uma Turma"});
    m_mensagens->limpa();

    // the class's meals sheet, males in person, stage 4
    j.EscolheTurma(QStringLiteral("000002"));
    j.RadioGroup5->button(1)->click();
    j.RadioGroup8->button(1)->click();
    j.RadioGroup9->button(0)->click();
    j.LMDSpinEdit1->setValue(4);
    QTest::mouseClick(j.BitBtn3, Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList());
    QVERIFY(j.impresso());
    auto porId = ApoioImpressao::porId(j.impresso()->itens());
    QCOMPARE(porId.value("Aluno1"), (QStringList{"DANIEL", "FABIO (Transferido(a) )"}));
    QCOMPARE(porId.value("registro"), (QStringList{"1", "2"}));
    QCOMPARE(porId.value("ppLabel39"), QStringList{"ETAPA: 4"});

    // the urban students of the class without a route, on the material sheet, every sex and modality
    j.RadioGroup5->button(0)->click();
    j.RadioGroup8->button(0)->click();
    j.RadioGroup9->button(3)->click();
    QTest::mouseClick(j.CheckBox2, Qt::LeftButton);
    j.RadioGroup6->button(2)->click();
    QTest::mouseClick(j.BitBtn5, Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList());
    QVERIFY(j.impresso());
    porId = ApoioImpressao::porId(j.impresso()->itens());
    QCOMPARE(porId.value("Aluno1"), QStringList{"FABIO (Transferido(a) )"});
    QCOMPARE(porId.value("ppLabel17"), QStringList{TextosSemRota[2]});
}

QTEST_MAIN(TestePlanilhaMaterial)
#include "tst_planilhamaterial.moc"
