/*
 * Fills in the general registration window TF_Cadastro for students. The constructor builds the
 * tabs, ties their controls to dataset columns and sets the defaults; after that the dataset's
 * signals drive the screen, through registroMudou and mostraCalculados. The school history is
 * costly to read, so it is cached for one student and rebuilt by MontaHistorico when its tab is in
 * front and the cache is stale. Creating, saving, deleting and showing pass through novoRegistro,
 * validaGravacao, aposGravar, podeExcluir and aoMostrar. The printed sheets start from
 * preparaFicha, which saves a pending change first.
 */
#include "Aluno.h"

#include "CodigoValidacao.h"
#include "ComboPesquisa.h"
#include "Consulta.h"
#include "Contexto.h"
#include "DadosAlunos.h"
#include "EditCodigo.h"
#include "EnviaEmail.h"
#include "FormularioAluno.h"
#include "HistoricoAluno.h"
#include "IniFile.h"
#include "LinhaFoto.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "NormalizaSimNao.h"
#include "PainelFichas.h"
#include "PainelSituacao.h"
#include "Pasta.h"
#include "PesquisaAlunos.h"
#include "RegistroJanelas.h"
#include "Relatorio.h"
#include "TeclaCtrl.h"
#include "TextosSituacao.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCodigo = QStringLiteral("Codigo");
// In the student table the column "Aluno" holds the name. In the tables updated on a rename,
// "aluno" holds the code and "aluno1" the copy of the name.
const QString kNome = QStringLiteral("Aluno");

// Runs while the base class is being constructed, before any member of TF_Aluno exists, so it must
// not use the window. Dm_Base has to be ready by then.
TF_Cadastro::Configuracao configAluno()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Alunos");
    c.cabecalho = QStringLiteral("Cadastro de Alunos");
    c.dataset = Dm_Base->TAluno;
    c.consulta = Dm_Base->TAluno1;
    c.rotuloCodigo = QStringLiteral("Matricula do Aluno");
    c.chave = TF_Cadastro::ChaveNova::ContadorNoNovo;
    c.contador = Contador::UltimoAluno;
    c.mensagemSemCodigo = QStringLiteral("Código para aluno não pode ser criado!");
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Grava;
    c.comportamento.editarMostraCadastro = false;
    c.comportamento.exclusaoExigeRegistro = true;
    c.comportamento.enterNaListaAbre = true;
    c.comportamento.encolheEmTelaEstreita = true;
    c.tituloConsulta = QStringLiteral("Consulta");
    return c;
}

// Each choice is "label=stored value", separated by ";". The default EnsReligioso=S set in the
// constructor therefore corresponds to "Sim".
const QString kSimNao = QStringLiteral("Sim=S;Não=N");

// An edit group inside a scroll area, so that a long form fits the screen.
QScrollArea *rolagem(QGroupBox *grupo)
{
    // setWidget() makes the area the owner of the group, taking it from wherever it was. The area
    // itself has no parent yet, so the caller must put it in a layout.
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(grupo);
    return area;
}

// Common settings for the small buttons of this window. With autoDefault off, Enter typed in a
// field does not press one of them; a button without a hint is announced by its own text.
QPushButton *botao(const QString &texto, const QString &nome, const QString &dica, QWidget *pai = nullptr)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAccessibleName(dica.isEmpty() ? texto : dica);
    b->setAutoDefault(false);
    // a button named by a sign ("X", "C", "...") no wider than the sign
    if (texto.size() <= 3)
        b->setFixedWidth(qMax(32, b->fontMetrics().horizontalAdvance(texto) + 20));
    return b;
}

// Lists campoLista but works with "Codigo" as its key, so the source query must return both
// columns. The sources stay empty until aoMostrar runs their queries.
TXDBLookUp *lookup(QSqlQueryModel *fonte, const QString &campoLista)
{
    auto *l = new TXDBLookUp;
    l->setListSource(fonte);
    l->setKeyField(QStringLiteral("Codigo"));
    l->setListField(campoLista);
    l->setMinimumWidth(120);
    return l;
}

// ClickFocus leaves the field out of the Tab order but still lets the mouse select its text for
// copying. The same pointer is returned so that the call can wrap a creation.
QLineEdit *soLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

} // namespace

// The order matters: the models exist before the lookups that use them, the groups are stored
// before fields are added to them, and a control is asked for with campo() after AdicionaCampos
// has made it.
TF_Aluno::TF_Aluno(QWidget *pai) : TF_Cadastro(configAluno(), pai)
{
    setObjectName(QStringLiteral("F_Aluno"));
    m_disciplinas = new QSqlQueryModel(this);
    m_oficinas = new QSqlQueryModel(this);

    const Aba aluno = adicionaAba(QStringLiteral("Aluno"), QStringLiteral("TabAluno"));
    const Aba pais = adicionaAba(QStringLiteral("Identificação do Pai e Mãe"), QStringLiteral("TabPais"), QStringLiteral("Grupo2"));
    const Aba responsaveis = adicionaAba(QStringLiteral("Responsáveis"), QStringLiteral("TabResponsaveis"), QStringLiteral("Grupo3"));
    const Aba documentos = adicionaAba(QStringLiteral("Documentos/Transporte escolar"), QStringLiteral("TabDocumentos"),
                                       QStringLiteral("Grupo5"));
    const Aba saude = adicionaAba(QStringLiteral("Ficha de Saúde"), QStringLiteral("TabSaude"), QStringLiteral("Grupo4"));
    const Aba informacoes = adicionaAba(QStringLiteral("Informações"), QStringLiteral("TabInformacoes"));
    // adicionaAba hands back the page, its layout and its group. The groups are kept in members
    // because the functions that add fields refer to them.
    Grupo2 = pais.grupo;
    Grupo3 = responsaveis.grupo;
    Grupo4 = saude.grupo;
    Grupo5 = documentos.grupo;

    montaAbaAluno(aluno);
    m_campos.insert(AdicionaCampos(this, Grupo2, FormAluno::pai() + FormAluno::mae()));
    m_campos.insert(AdicionaCampos(
        this, Grupo3,
        {{{QStringLiteral("Nome do Responsável"), QStringLiteral("Responsavel"), CampoForm::Texto, 40},
          {QStringLiteral("Profissão"), QStringLiteral("RespProfissao"), CampoForm::Texto, 20}},
         {{QStringLiteral("Nacionalidade"), QStringLiteral("RespNacionalidade"), CampoForm::Texto, 20},
          {QStringLiteral("Naturalidade"), QStringLiteral("RespNaturalidade"), CampoForm::Texto, 50}},
         {{QStringLiteral("Endereço do Trabalho"), QStringLiteral("RespEndTrabalho"), CampoForm::Texto, 40},
          {QStringLiteral("Telefone"), QStringLiteral("RespTelTrabalho"), CampoForm::Texto, 18},
          {QStringLiteral("CPF"), QStringLiteral("CPFRESPONSAVEL"), CampoForm::Mascara, 0, QStringLiteral("999.999.999-99;_")}},
         {{QStringLiteral("Código de validação (acesso boletim on-line)"), QStringLiteral("validacao"), CampoForm::Texto, 10}},
         {{QStringLiteral("Observações para sair no boletim"), QStringLiteral("obsboletim"), CampoForm::Memo}}}));
    // the family's access code is handed out by the office, never typed
    EditValidacao = soLeitura(campo<QLineEdit>(QStringLiteral("validacao")));
    montaAbaDocumentos(documentos);
    montaAbaSaude(saude);
    montaAbaInformacoes(informacoes);
    // These tabs get their form inserted at the top with all the stretch, so on the documents tab
    // it stands above the route row added earlier. The student tab places its own form beside the
    // photo, and the information tab has no form.
    for (const Aba &a : {pais, responsaveis, documentos, saude})
        a.layout->insertWidget(0, rolagem(a.grupo), 1);

    // defaults of a new student (the date of registration is set when the student is created)
    const QString padroes = Pasta::noPrograma(QStringLiteral("padroes.ini"));
    // City, state and postal code come from a settings file, so each installation can have its own
    // without a change in the program.
    valorPadrao(QStringLiteral("Cidade"), leIni(padroes, QStringLiteral("Aluno"), QStringLiteral("CidadePadraoAluno")));
    valorPadrao(QStringLiteral("Estado"), leIni(padroes, QStringLiteral("Aluno"), QStringLiteral("EstadoPadraoAluno")));
    valorPadrao(QStringLiteral("Cep"), leIni(padroes, QStringLiteral("Aluno"), QStringLiteral("CepPadraoAluno")));
    // Each entry is split at "=": "Sexo=M" sets the default "M" for the column Sexo. An entry must
    // have exactly one "=" with text on both sides.
    for (const char *c : {"Sexo=M", "Localizacao=U", "EnsReligioso=S", "TipoTransp=A", "ParticipaPSl=N", "alfibrose=N"}) {
        const QStringList p = QString::fromLatin1(c).split(u'=');
        valorPadrao(p[0], p[1]);
    }
    // A new student starts with an explicit "N" in these columns instead of an empty value. The
    // names must be spelled as in montaAbaSaude, "DoencaEplepsia" included, or the default goes to
    // another column.
    for (const char *c : {"DoencaAsma", "DoencaBronquite", "DoencaDiabete", "DoencaEplepsia", "DoencaHipertensao",
                          "DoencaReumatismo", "DeficienciaFisica", "DeficienciaFala", "DeficienciaVisual",
                          "DeficienciaAuditiva", "ContagiosaCatapora", "ContagiosaCaxumba", "ContagiosaCoqueluche",
                          "ContagiosaEscarlatina", "ContagiosaRubeula", "ContagiosaSarampo", "VacinaBCGOral",
                          "VacinaDermica", "VacinaAnti", "VacinaTriplice", "VacinaSabim", "VacinaVAV", "VacinaSarampo",
                          "VacinaTetonica"})
        valorPadrao(QLatin1String(c), QStringLiteral("N"));

    exigeCampo(kNome, QStringLiteral("O Campo Nome do Aluno Precisa ser Preenchido"));
    // the copies of the name follow the save, in its transaction, or nothing is written
    propagaRenomeacao(kNome,
                      {QStringLiteral("update tnota set aluno1 = :novo where aluno = :Codigo "),
                       QStringLiteral("update tmatricula1 set aluno1 = :novo where aluno = :Codigo "),
                       QStringLiteral("update thistorico1 set aluno1 = :novo where aluno = :Codigo ")},
                      false, true);

    // the bar: "Exporta E-mail" after the pattern's buttons
    BtExportaEmail = adicionaBotao(QStringLiteral("Exporta E-mail"), QStringLiteral("BtExportaEmail"),
                                   QStringLiteral("Adiciona e-mail na lista de emails a serem enviados."), true);
    connect(BtExportaEmail, &QPushButton::clicked, this, &TF_Aluno::BtExportaEmailClick);
    BtFichaMatricula = adicionaBotao(QStringLiteral("Ficha de Matrícula"), QStringLiteral("BtFichaMatricula"), {}, true);
    BtFichaSaude = adicionaBotao(QStringLiteral("Ficha de Saúde"), QStringLiteral("BtFichaSaude"), {}, true);
    connect(BtFichaMatricula, &QPushButton::clicked, this, &TF_Aluno::BtFichaMatriculaClick);
    connect(BtFichaSaude, &QPushButton::clicked, this, [this] { Relatorio::mostraPrevia(BtFichaSaudeClick()); });
    // the sheets' panel, hidden until asked for
    PainelFicha = new TPainelFichas(TPainelFichas::Uso::Aluno, this);
    PainelFicha->hide();
    adicionaPainel(PainelFicha);
    connect(PainelFicha->BtImprimir, &QPushButton::clicked, this, [this] { Relatorio::mostraPrevia(BtImprimirFichaClick()); });
    connect(PainelFicha->BtFechar, &QPushButton::clicked, PainelFicha, &QWidget::hide);

    // the list: the window's own search
    Lista = PesquisaNaLista(this, TPesquisaAlunos::Fonte::Alunos, QStringLiteral("Digite nome ou nome para pesquisar"),
                            {QStringLiteral("codigo"), QStringLiteral("aluno"), QStringLiteral("Turma"),
                             QStringLiteral("datanasc"), QStringLiteral("telefone")});
    // Found by object name among the window's children, so it is null when no line edit is called
    // "Edit2".
    Edit2 = findChild<QLineEdit *>(QStringLiteral("Edit2"));

    // Enter in the code field only moves on; in the history grid it opens the list's student
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        atalho(tecla, [this] { focusNextChild(); }, DBZeros1);
        atalho(tecla, [this] { Grade1DblClick(); }, GradeHistorico);
    }
    connect(GradeHistorico, &QTableView::doubleClicked, this, [this] { Grade1DblClick(); });
    // Ctrl alone: the quick search, except from the grids, which keep their keys
    new TTeclaCtrl(this, [this] { abreConsultaRapida(); },
                   [this](QWidget *foco) { return foco != Grade1 && foco != GradeHistorico; });

    // Moving to another record, new data and a change of state can each alter which student is
    // shown, so all three signals lead to the same refresh.
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram, &Dataset::estadoMudou})
        connect(dataset(), sinal, this, &TF_Aluno::registroMudou);
    // Editing one field does not change the student, so the cached history is left alone and just
    // the derived boxes are refreshed.
    connect(dataset(), &Dataset::campoMudou, this, &TF_Aluno::mostraCalculados);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        // The history is read when its tab comes to the front, which spares a query for each
        // student passed while another tab is open.
        if (PageControl2->currentWidget() == m_abaInformacoes)
            MontaHistorico();
    });
    resize(1264, 680);
}

// Builds the main tab: the form on the left, and on the right the photo, class, status and status
// rows. Rows appear in the order they are added, which is why the form is filled in several steps.
void TF_Aluno::montaAbaAluno(const Aba &aba)
{
    m_campos.insert(AdicionaCampos(
        this, Grupo1,
        QList<LinhaForm>{
            {{QStringLiteral("Nome do Aluno"), kNome, CampoForm::Texto, 50}}}
            + FormAluno::identificacao()
            + QList<LinhaForm>{
                {{QStringLiteral("Opção por Ensino Religioso"), QStringLiteral("EnsReligioso"), CampoForm::Opcoes, 0, kSimNao},
                 {QStringLiteral("Modalidade ensino"), QStringLiteral("ModalidadeEnsino"), CampoForm::Opcoes, 0,
                  QStringLiteral("9 anos=9;8 anos=8;EJA=0")}},
                {{QStringLiteral("Dt. Matrícula Inicial"), QStringLiteral("DataCadastro"), CampoForm::Data},
                 {QStringLiteral("Últ. Matrícula/ rematricula"), QStringLiteral("datamatricula"), CampoForm::Data}},
                {{QStringLiteral("Nec. Esp. Pedagógicas"), QStringLiteral("especial"), CampoForm::Marca},
                 {QStringLiteral("Necessidades Especiais"), QStringLiteral("necessidade"), CampoForm::Texto, 50}}}));
    // six choices in two rows, beside sex and location
    campo<TGrupoOpcoes>(QStringLiteral("CorRaca"))->defineColunas(3);
    EditNome = campo<QLineEdit>(kNome);
    EditNome->setObjectName(QStringLiteral("Edit1"));

    // exempt subjects and workshop, chosen by name, each with its clear button
    QList<QWidget *> linha;
    for (int i = 0; i < 3; ++i) {
        LookDispensa[i] = lookup(m_disciplinas, QStringLiteral("Disciplina"));
        // The object name doubles as the column name: i = 0 gives "Dispensa01", which is used
        // below both to bind the box and to clear the field.
        LookDispensa[i]->setObjectName(QStringLiteral("Dispensa0%1").arg(i + 1));
        BtLimpaDispensa[i] = botao(QStringLiteral("X"), QStringLiteral("BtLimpaDispensa0%1").arg(i + 1),
                                   QStringLiteral("Limpa a disciplina dispensada %1").arg(i + 1));
        linha << LookDispensa[i] << BtLimpaDispensa[i];
    }
    // each subject's clear button right after its box, the boxes sharing the row
    EsticaNaLinha(adicionaLinha(QStringLiteral("DISPENSADO(A) DAS DISCIPLINAS"), linha),
                  {{LookDispensa[0], 1}, {LookDispensa[1], 1}, {LookDispensa[2], 1}});
    LookOficina = lookup(m_oficinas, QStringLiteral("Oficina"));
    BtLimpaOficina = botao(QStringLiteral("X"), QStringLiteral("BtLimpaOficina"), QStringLiteral("Limpa a oficina"));
    adicionaLinha(QStringLiteral("Oficina "), {LookOficina, BtLimpaOficina});
    for (int i = 0; i < 3; ++i) {
        m_campos.insert(LookDispensa[i]->objectName(), vinculaCampo(LookDispensa[i]->objectName(), LookDispensa[i]));
        // i is captured by value because the loop has ended by the time the button is clicked; a
        // reference would dangle.
        connect(BtLimpaDispensa[i], &QPushButton::clicked, this, [this, i] {
            // Box and field are emptied together, so that the screen and the record agree that no
            // subject is chosen.
            LookDispensa[i]->setKeyValue(QVariant());
            dataset()->FieldByName(LookDispensa[i]->objectName()).Clear();
        });
    }
    m_campos.insert(QStringLiteral("Oficina"), vinculaCampo(QStringLiteral("Oficina"), LookOficina));
    connect(BtLimpaOficina, &QPushButton::clicked, this, [this] {
        LookOficina->setKeyValue(QVariant());
        dataset()->FieldByName(QStringLiteral("Oficina")).Clear();
    });
    // Added in a call of its own after the subjects and the workshop, so that the notes come below
    // those rows.
    m_campos.insert(AdicionaCampos(this, Grupo1,
                                   {{{QStringLiteral("Observações, Preferência, Cuidados..."), QStringLiteral("Observacoes1"),
                                      CampoForm::Memo}}}));

    // beside the form: the photo, the class and status of the student, the status rows
    auto *lado = new QWidget(aba.pagina);
    auto *l = new QVBoxLayout(lado);
    l->setContentsMargins(0, 0, 0, 0);
    LinhaFoto = new TLinhaFoto(this, kCodigo, QStringLiteral("A"), lado);
    l->addWidget(LinhaFoto);
    auto *turma = new QHBoxLayout;
    auto *rotTurma = new QLabel(QStringLiteral("Turma"), lado);
    EditTurma = soLeitura(new QLineEdit(lado));
    EditTurma->setObjectName(QStringLiteral("EditTurma"));
    rotTurma->setBuddy(EditTurma);
    BtLimpaMatricula = botao(QStringLiteral("C"), QStringLiteral("BtLimpaMatricula"),
                             QStringLiteral("Limpa Últ. Matrícula/ rematricula"), lado);
    turma->addWidget(rotTurma);
    turma->addWidget(EditTurma, 1);
    turma->addWidget(BtLimpaMatricula);
    l->addLayout(turma);
    QList<QPair<QString, QString>> opcoes;
    // Labels and letters come from the same list, so the letter in the column Ativo finds its
    // option when mostraCalculados calls setValor.
    for (const TextosSituacao::Situacao &s : TextosSituacao::todas())
        opcoes.append({s.opcao, s.letra});
    RadioAtivo = new TGrupoOpcoes(QStringLiteral("Situação Ano Base"), opcoes, lado);
    RadioAtivo->setObjectName(QStringLiteral("RadioAtivo"));
    // shown, never chosen here: the status comes from the status rows
    RadioAtivo->setAttribute(Qt::WA_TransparentForMouseEvents);
    RadioAtivo->setFocusPolicy(Qt::NoFocus);
    // The focus policy of the group is not passed on to its children, so each radio button has to
    // refuse the keyboard too; otherwise the arrow keys could change the status shown.
    for (QAbstractButton *b : RadioAtivo->grupo()->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    // seven options in two columns beside the form
    RadioAtivo->defineColunas(2);
    l->addWidget(RadioAtivo);
    GradeSituacao = new QTableView(lado);
    GradeSituacao->setObjectName(QStringLiteral("GradeSituacao"));
    GradeSituacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeSituacao->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeSituacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeSituacao->verticalHeader()->hide();
    GradeSituacao->horizontalHeader()->setStretchLastSection(true);
    auto *modelo = new ModeloDataset(Dm_Base->TSituacao,
                                     {QStringLiteral("Ano"), QStringLiteral("data"), QStringLiteral("DescTurma"),
                                      QStringLiteral("descreve")},
                                     GradeSituacao);
    modelo->setEditavel(false);
    // Titles are matched to the columns above by position, so "DescTurma" appears as "Turma" and
    // "descreve" as "Situação". Reordering one list requires the same change in the other.
    modelo->defineTitulos({QStringLiteral("Ano"), QStringLiteral("Data"), QStringLiteral("Turma"), QStringLiteral("Situação")});
    modelo->ligaGrade(GradeSituacao);
    l->addWidget(GradeSituacao, 1);
    BtSituacao = botao(QStringLiteral("Situação"), QStringLiteral("BtSituacao"), QString(), lado);
    l->addWidget(BtSituacao);
    PainelSituacao = new TPainelSituacao(this);

    auto *h = new QHBoxLayout;
    // Stretch 3 against 1 gives the form about three quarters of the width.
    h->addWidget(rolagem(aba.grupo), 3);
    h->addWidget(lado, 1);
    aba.layout->insertLayout(0, h, 1);
    connect(BtSituacao, &QPushButton::clicked, this, &TF_Aluno::BtSituacaoClick);
    connect(BtLimpaMatricula, &QPushButton::clicked, this, &TF_Aluno::BtLimpaMatriculaClick);
}

void TF_Aluno::montaAbaDocumentos(const Aba &aba)
{
    // The shared blocks of FormAluno are joined with the rows of this window, and the rows show in
    // the order of the sum.
    m_campos.insert(AdicionaCampos(
        this, Grupo5,
        FormAluno::registroCivil()
            + QList<LinhaForm>{
                {{QStringLiteral("UF"), QStringLiteral("ufcartorio"), CampoForm::Texto, 2},
                 {QStringLiteral("Certidão de Nascimento Nova"), QStringLiteral("certidaonova"), CampoForm::Texto, 50},
                 {QStringLiteral("Certidão Cívil"), QStringLiteral("certidaocivil"), CampoForm::Opcoes, 0,
                  QStringLiteral("Certidão de Nascimento (Nova)=N;Certidão de Nascimento (Antiga)=A;Certidão de Casamento=C")}}}
            + FormAluno::documentos()
            + QList<LinhaForm>{
                {{QStringLiteral("Participa de algum projeto social ?"), QStringLiteral("ParticipaPSl"), CampoForm::Opcoes, 0,
                  kSimNao},
                 {QStringLiteral("Se participa, de quais projetos..."), QStringLiteral("ProjetoSocial"), CampoForm::Memo}},
                {{QStringLiteral("Transporte escolar"), QStringLiteral("TransporteEscolar"), CampoForm::Marca}},
                {{QStringLiteral("Tipo de veículo usado para se locomover até a escola"), QStringLiteral("TipoTransp"),
                  CampoForm::Opcoes, 0,
                  QStringLiteral("A pé=A;Bicicleta=B;Micro-ônibus=M;Ônibus=O;Tração animal=T;Vans/kombi=V;Outros=Q")}},
                {{QStringLiteral("Possui celular com acesso a internet\ndisponível para uso do aluno ?"),
                  QStringLiteral("teccelular"), CampoForm::Opcoes, 0, kSimNao},
                 {QStringLiteral("Possui computador em casa com acesso\na internet disponível para uso do\nestudante ?"),
                  QStringLiteral("teccomputador"), CampoForm::Opcoes, 0, kSimNao}},
                {{QStringLiteral("Tipo de Internet"), QStringLiteral("tipointernet"), CampoForm::Opcoes, 0,
                  QStringLiteral("Cabo=C;Wifi=W;Dados Móveis=D;Nenhuma=N")},
                 {QStringLiteral("Tem rede de apoio familiar para a \nrealização das APNPs?"), QStringLiteral("semapoio"),
                  CampoForm::Opcoes, 0, QStringLiteral("Total=T;Pouca=A;Nenhuma=N")}}}));

    // the route: shown, and chosen through the search dialog, in any state
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Rota para transporte escolar"), aba.pagina);
    // This edit is not tied to the dataset: mostraCalculados writes its text, and BtRotaClick
    // changes the field behind it.
    EditRota = soLeitura(new QLineEdit(aba.pagina));
    EditRota->setObjectName(QStringLiteral("RotaTransporte"));
    rotulo->setBuddy(EditRota);
    BtRota = botao(QStringLiteral("..."), QStringLiteral("BtRota"), QStringLiteral("Rota para transporte escolar"), aba.pagina);
    linha->addWidget(rotulo);
    linha->addWidget(EditRota, 1);
    linha->addWidget(BtRota);
    aba.layout->addLayout(linha);
    connect(BtRota, &QPushButton::clicked, this, &TF_Aluno::BtRotaClick);
}

// The tab's argument is unnamed because the fields go to Grupo4, which the constructor has already
// set to this tab's group.
void TF_Aluno::montaAbaSaude(const Aba &)
{
    // Labels carry accents and are read as UTF-8; column names are plain ASCII, for which Latin-1
    // is enough.
    auto marca = [](const char *rotulo, const char *coluna) {
        return CampoForm{QString::fromUtf8(rotulo), QString::fromLatin1(coluna), CampoForm::Marca};
    };
    auto texto = [](const char *rotulo, const char *coluna, int tamanho) {
        return CampoForm{QString::fromUtf8(rotulo), QString::fromLatin1(coluna), CampoForm::Texto, tamanho};
    };
    // A title has an empty column name, as it shows a text and stands for no field.
    auto titulo = [](const char *rotulo) { return CampoForm{QString::fromUtf8(rotulo), QString(), CampoForm::Rotulo}; };
    // Each inner list is one row of the form. "Outras", "Nome" and "Telefone" are repeated as
    // labels, so these fields can be told apart by their column and not by what the screen shows.
    m_campos.insert(AdicionaCampos(
        this, Grupo4,
        {{titulo("Doenças Crônicas"), marca("Asma", "DoencaAsma"), marca("Bronquite", "DoencaBronquite"),
          marca("Diabete", "DoencaDiabete"), marca("Eplepsia", "DoencaEplepsia"), marca("Hipertensão", "DoencaHipertensao"),
          marca("Reumatismo", "DoencaReumatismo"), texto("Outras", "DoencaOutras", 30)},
         {titulo("Deficiências"), marca("Fisica", "DeficienciaFisica"), marca("Fala", "DeficienciaFala"),
          marca("Visual", "DeficienciaVisual"), marca("Auditiva", "DeficienciaAuditiva"),
          texto("Outras", "DeficienciaOutras", 30)},
         {titulo("Doenças Contagiosas já contraidas"), marca("Catapora", "ContagiosaCatapora"),
          marca("Caxumba", "ContagiosaCaxumba"), marca("Coqueluche", "ContagiosaCoqueluche"),
          marca("Escarlatina", "ContagiosaEscarlatina"), marca("Rubeúla", "ContagiosaRubeula"),
          marca("Sarampo", "ContagiosaSarampo"), texto("Outras", "ContagiosaOutras", 30)},
         {titulo("Vacinas que o Aluno já Tomou"), marca("B.C.G. Oral", "VacinaBCGOral"),
          marca("B.C.G. Intradérmica", "VacinaDermica"), marca("Anti-Tifóide", "VacinaAnti"),
          marca("Tríplice", "VacinaTriplice")},
         {marca("Sabim", "VacinaSabim"), marca("V.A.V. (Anti-Variólicas)", "VacinaVAV"), marca("Anti-Sarampo", "VacinaSarampo"),
          marca("Anti-Tetânica", "VacinaTetonica"), texto("Outras", "VacinaOutras", 30)},
         {texto("Plano de Saúde", "PlanoSaude", 20), texto("Em caso de febre, ministrar", "FebreAlta", 50)},
         {texto("Alergias  a medicamento? Qual?", "Alergia", 50),
          texto("Está realizando o seguinte tratamento médico", "TratamentoMedico", 50)},
         {titulo("Em caso de emergência, contatar:"), texto("Nome", "LocalizarNome", 30),
          texto("Telefone", "LocalizarTelefone", 15)},
         {titulo("Em caso de necessidade, encaminhar para"), texto("Hospital/clínica", "Hospital", 20),
          texto("Telefone", "HospitalTelefone", 15)},
         {titulo("Médico"), texto("Nome", "Medico", 20), texto("Telefone", "MedicoTelefone", 15)},
         {{QStringLiteral("Peso"), QStringLiteral("Peso"), CampoForm::Decimal, 4, QString(), 2},
          {QStringLiteral("Altura"), QStringLiteral("Altura"), CampoForm::Decimal, 2, QString(), 2}, texto("CID", "cid", 10),
          {QStringLiteral("Tipo sanguineo"), QStringLiteral("tiposangue"), CampoForm::Opcoes, 0, QStringLiteral("A=A;AB=AB;B=B;O=O")},
          {QStringLiteral("Fator RH"), QStringLiteral("fatorrh"), CampoForm::Opcoes, 0,
           QStringLiteral("(+) Positivo=+;(-) Negativo=-")}},
         {titulo("Necessidades alimentares especiais"), marca("Alimentação especial", "alimentoesp"),
          marca("Aluno especial", "alespecial")},
         {marca("Alergias Alimentares", "alalergia"), marca("Anemia Ferropriva", "alferro"),
          marca("Anemia Falciforme", "alfalci"), marca("Desnutrição", "aldesnutri"), marca("Diabetes", "aldiabete")},
         {marca("Dislipidemias (colesterol alto)", "alcolesterol"), marca("Doença Celíaca (Gluten)", "algluten"),
          marca("Fenilcetonúria", "alfenil"), marca("Fibrose Cística", "alfibrose")},
         {marca("Hipertensão Arterial Sistêmica", "alhipertensao"), marca("Intolerância a Lactose", "allactose"),
          marca("Obesidade", "alobeso"), marca("Terapia Nutricional por Sonda", "alterapia"),
          texto("Outra", "aloutros", 30)}}));
    EditAltura = campo<QLineEdit>(QStringLiteral("Altura"));
}

void TF_Aluno::montaAbaInformacoes(const Aba &aba)
{
    // The page is kept to be compared with the tab control's current one, which is how the other
    // methods know whether the history is in view.
    m_abaInformacoes = aba.pagina;
    auto *topo = new QHBoxLayout;
    auto *rotCodigo = new QLabel(QStringLiteral("Matricula do Aluno"), aba.pagina);
    LbCodigoHistorico = new QLabel(aba.pagina);
    LbCodigoHistorico->setObjectName(QStringLiteral("LbCodigoHistorico"));
    auto *rotNome = new QLabel(QStringLiteral("Aluno:"), aba.pagina);
    LbNomeHistorico = new QLabel(aba.pagina);
    LbNomeHistorico->setObjectName(QStringLiteral("LbNomeHistorico"));
    rotCodigo->setBuddy(LbCodigoHistorico);
    rotNome->setBuddy(LbNomeHistorico);
    topo->addWidget(rotCodigo);
    topo->addWidget(LbCodigoHistorico);
    topo->addSpacing(20);
    topo->addWidget(rotNome);
    topo->addWidget(LbNomeHistorico, 1);
    aba.layout->addLayout(topo);

    // The history is a list put together by code, so it lives in a table in memory. The fields
    // must be defined before Open(), and MontaHistorico fills them by these names.
    TblHistorico = new TabelaMemoria(this);
    TblHistorico->setObjectName(QStringLiteral("TblHistorico"));
    TblHistorico->defineCampo(QStringLiteral("ano"), QMetaType::fromType<int>());
    TblHistorico->defineCampo(QStringLiteral("data"), QMetaType::fromType<QDate>());
    TblHistorico->defineCampo(QStringLiteral("turma"), QMetaType::fromType<QString>());
    TblHistorico->defineCampo(QStringLiteral("turno"), QMetaType::fromType<QString>());
    TblHistorico->defineCampo(QStringLiteral("situacao"), QMetaType::fromType<QString>());
    TblHistorico->Open();
    GradeHistorico = new QTableView(aba.pagina);
    GradeHistorico->setObjectName(QStringLiteral("GradeHistorico"));
    GradeHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeHistorico->verticalHeader()->hide();
    GradeHistorico->horizontalHeader()->setStretchLastSection(true);
    auto *modelo = new ModeloDataset(TblHistorico, {}, GradeHistorico);
    modelo->setEditavel(false);
    // These titles follow the order of the defineCampo calls above; a new field in the table needs
    // its title at the same position.
    modelo->defineTitulos({QStringLiteral("Ano"), QStringLiteral("data"), QStringLiteral("Turma"), QStringLiteral("Turno"),
                           QStringLiteral("Situação")});
    modelo->ligaGrade(GradeHistorico);
    aba.layout->addWidget(GradeHistorico, 1);
}

// ---- what the student's record shows beside its fields ----------------------------------------

void TF_Aluno::mostraCalculados()
{
    Dataset *t = dataset();
    // A student being created has no class or status yet, so both boxes are emptied while
    // inserting. The route is treated apart because it can already be chosen at that moment.
    const bool tem = t->Active() && t->State() != Dataset::Inserindo && !t->IsEmpty();
    EditTurma->setText(tem ? t->FieldByName(QStringLiteral("Turma")).AsString() : QString());
    // the route is only shown: it changes through its button
    EditRota->setText(t->Active() && (t->State() == Dataset::Inserindo || !t->IsEmpty())
                          ? t->FieldByName(QStringLiteral("RotaTransporte")).AsString()
                          : QString());
    RadioAtivo->setValor(tem ? t->FieldByName(QStringLiteral("Ativo")).AsString() : QString());
}

// Answers the dataset's signals, which can come several times for the same student. The cached
// history is dropped when the code differs, so repeated signals do not repeat the query.
void TF_Aluno::registroMudou()
{
    mostraCalculados();
    const QString codigo = dataset()->Active() && !dataset()->IsEmpty() ? dataset()->FieldByName(kCodigo).AsString() : QString();
    if (codigo != m_historicoDe)
        m_historicoValido = false;
    // A hidden window does not read the history; the tab's own signal or a later change of record
    // brings it up to date.
    if (PageControl2->currentWidget() == m_abaInformacoes && isVisible())
        MontaHistorico();
}

// Refreshes the labels at each call but reads the rows only when needed. With student 12 cached,
// moving to 15 empties the table and reads the rows of 15; a second call for 15 just rewrites the
// labels.
void TF_Aluno::MontaHistorico()
{
    Dataset *t = dataset();
    const bool tem = t->Active() && !t->IsEmpty();
    const QString codigo = tem ? t->FieldByName(kCodigo).AsString() : QString();
    LbCodigoHistorico->setText(codigo);
    LbNomeHistorico->setText(tem ? t->FieldByName(kNome).AsString() : QString());
    if (m_historicoValido && codigo == m_historicoDe)
        return;
    // Emptied before the early return below, so that the rows of the previous student do not stay
    // under a new one's name.
    TblHistorico->EmptyTable();
    // a student being created has no history yet
    m_historicoDe = t->State() == Dataset::Inserindo ? QString() : codigo;
    // Without a student the cache does not count as valid, so the next call looks again instead of
    // trusting an empty table.
    m_historicoValido = !m_historicoDe.isEmpty();
    if (!m_historicoValido)
        return;
    for (const LinhaHistorico &l : MontaHistoricoAluno(t->conexao(), codigo)) {
        // a row that cannot be appended is left out
        if (!TblHistorico->Append())
            continue;
        TblHistorico->FieldByName(QStringLiteral("ano")).setAsInteger(l.ano);
        TblHistorico->FieldByName(QStringLiteral("data")).setAsDate(l.data);
        TblHistorico->FieldByName(QStringLiteral("turma")).setAsString(l.turma);
        TblHistorico->FieldByName(QStringLiteral("turno")).setAsString(l.turno);
        TblHistorico->FieldByName(QStringLiteral("situacao")).setAsString(l.situacao);
        // A row that cannot be posted is cancelled, which ends its insertion before the next
        // Append() begins.
        if (!TblHistorico->Post())
            TblHistorico->Cancel();
    }
    // Appending leaves the table on its last row, so the grid is brought back to the first.
    TblHistorico->First();
}

// ---- the pattern's variant points -------------------------------------------------------------

void TF_Aluno::novoRegistro()
{
    Dataset *t = dataset();
    // Set here and not with valorPadrao, because a date fixed when the window was built would be
    // wrong if it stayed open past midnight.
    t->FieldByName(QStringLiteral("DataCadastro")).setAsDate(QDate::currentDate());
    t->FieldByName(QStringLiteral("validacao")).setAsString(NovoCodigoValidacao());
    // The rows in the table belong to the student shown before, so they are dropped now instead of
    // waiting for a change of code.
    m_historicoValido = false;
    if (PageControl2->currentWidget() == m_abaInformacoes)
        MontaHistorico();
    focaControle(EditNome);
}

// Returns false, after a message, to refuse the save. It may also complete the record: a missing
// school number or access code is written to the fields before they are saved.
bool TF_Aluno::validaGravacao()
{
    Dataset *t = dataset();
    const QString codigo = t->FieldByName(kCodigo).AsString();
    // The name is checked for repetition only on a new student, so changing other data of someone
    // who shares a name with another is not blocked.
    if (estado() == Estado::Inserindo) {
        QString erro;
        const std::optional<bool> repetido = DadosAlunos::nomeCadastrado(t->db(), t->FieldByName(kNome).AsString(), codigo, &erro);
        // The answer has three cases: no value when the query failed, true for a repeated name,
        // false for a free one. A failed check refuses the save too, since the name could not be
        // verified.
        if (!repetido) {
            Mensagens::erro(erro, this);
            return false;
        }
        if (*repetido) {
            Mensagens::avisa(QStringLiteral("Já existe um Aluno cadastrado com esse Nome"), this);
            focaControle(EditNome);
            return false;
        }
        // An empty school number takes the student's code: code 120 gives "120". A number that was
        // typed is kept.
        if (t->FieldByName(QStringLiteral("MatriculaEscola")).AsString().isEmpty())
            t->FieldByName(QStringLiteral("MatriculaEscola")).setAsString(codigo);
    }
    // every student saved here has an access code for the family
    if (t->FieldByName(QStringLiteral("validacao")).AsString().trimmed().isEmpty())
        t->FieldByName(QStringLiteral("validacao")).setAsString(NovoCodigoValidacao());
    return true;
}

void TF_Aluno::aposGravar(bool inclusao)
{
    // Compares the name from before the save with the current one, so the notice appears for a
    // real rename and not for a new student.
    const QVariant antigo = valorAntigo(kNome);
    if (!inclusao && antigo.toString() != dataset()->FieldByName(kNome).AsString())
        Mensagens::informa(QStringLiteral("Nome Modificado"), this);
    // The code is the same after a save, so registroMudou would keep the cached history; it is
    // marked stale here by hand.
    m_historicoValido = false;
    if (PageControl2->currentWidget() == m_abaInformacoes)
        MontaHistorico();
}

// The use in other tables is checked before the question, so the user is not asked to confirm a
// deletion that would be refused.
bool TF_Aluno::podeExcluir()
{
    Dataset *t = dataset();
    const QString codigo = t->FieldByName(kCodigo).AsString();
    const QString nome = t->FieldByName(kNome).AsString();
    QString erro;
    const std::optional<bool> usado = DadosAlunos::temDadosEmOutrasTabelas(t->db(), codigo, &erro);
    // No value means the lookup failed. The deletion is refused then, as the student may still
    // have data elsewhere.
    if (!usado) {
        Mensagens::erro(erro, this);
        return false;
    }
    if (*usado) {
        Mensagens::informa(QStringLiteral("Impossivel Excluir o aluno ") + nome
                               + QStringLiteral(", existem dados cadastrados \nem outras tabelas para o aluno selecionado"),
                           this);
        return false;
    }
    if (!Mensagens::pergunta(QStringLiteral("Deseja excluir o aluno ") + nome + QStringLiteral("?"), this))
        return false;
    // With the first tab in front, the signals sent during the deletion do not make registroMudou
    // rebuild the history.
    if (PageControl2)
        PageControl2->setCurrentIndex(0);
    return true;
}

// ---- buttons and keys -------------------------------------------------------------------------

void TF_Aluno::BtSituacaoClick()
{
    Dataset *t = dataset();
    // The panel is opened for a saved student that is not being edited, so the Refresh() below has
    // no unsaved change to meet.
    if (!t->Active() || t->IsEmpty() || t->State() != Dataset::Navegando)
        return;
    PainelSituacao->exec();
    // the status rows changed: the student's current status and history with them
    mostraCalculados();
    t->Refresh();
    // Marking the cache stale is enough: this button sits on the student tab, and the history is
    // rebuilt when its own tab is opened.
    m_historicoValido = false;
}

// The search is opened first and editing starts after the choice. A student already being created
// or edited keeps that state, and the route becomes one more pending change.
void TF_Aluno::BtRotaClick()
{
    if (somenteLeitura() || dataset()->IsEmpty())
        return;
    PedidoConsulta p;
    p.modo = ModoConsulta::Rotas;
    p.atual = dataset()->FieldByName(QStringLiteral("RotaTransporte")).AsString();
    const QString rota = AbreConsulta(p);
    if (estado() == Estado::Navegando)
        BtEditarClick();
    // Still browsing after BtEditarClick() means that editing did not start, so the field must not
    // be touched.
    if (estado() == Estado::Navegando)
        return;
    // "Fechar" answers nothing: the route is emptied
    Campo c = dataset()->FieldByName(QStringLiteral("RotaTransporte"));
    if (rota.isEmpty())
        c.Clear();
    else
        c.setAsString(rota);
}

// Enters editing when needed and empties the date as a pending change, which still has to be saved
// like any other.
void TF_Aluno::BtLimpaMatriculaClick()
{
    if (somenteLeitura() || dataset()->IsEmpty())
        return;
    if (estado() == Estado::Navegando)
        BtEditarClick();
    // The state is read again because BtEditarClick() may have left the window browsing.
    if (estado() != Estado::Navegando)
        dataset()->FieldByName(QStringLiteral("datamatricula")).Clear();
}

void TF_Aluno::BtExportaEmailClick()
{
    // Sends the address of the current record, including one typed and not saved yet.
    if (dataset()->Active() && !dataset()->IsEmpty())
        ExportaEmail(dataset()->FieldByName(QStringLiteral("Email")).AsString(), this);
}

void TF_Aluno::Grade1DblClick() { AbreDaLista(this, Lista); }

// ---- the sheets ---------------------------------------------------------------------------------

// Before a sheet: the change in course is saved (a refused save says why and prints nothing),
// and the student's yes/no answers are normalised and read again.
bool TF_Aluno::preparaFicha()
{
    Dataset *t = dataset();
    // An empty table refuses the sheet only while browsing: the first student being typed is not
    // stored yet but can be saved by the next step.
    if (!t->Active() || (estado() == Estado::Navegando && t->IsEmpty()))
        return false;
    if (estado() != Estado::Navegando && !BtGravarClick())
        return false;
    // Normalising writes to the database, so a window open just for reading skips it and prints
    // the record as it is. The refresh brings the rewritten answers into the dataset from which
    // the sheet is made.
    if (!somenteLeitura()) {
        NormalizaSimNao(t->db(), t->FieldByName(kCodigo).AsString());
        t->Refresh();
    }
    return true;
}

// Returns the preview without showing it, which lets the button's handler decide that. The result
// is null when preparaFicha refuses.
QWidget *TF_Aluno::BtFichaSaudeClick()
{
    if (!preparaFicha())
        return nullptr;
    return Relatorio::previa(FichaSaude(DadosFichaAluno(*dataset(), dataset()->db())), this);
}

// Does not print by itself: it opens the panel with the base year filled in, and the panel's own
// button goes on to BtImprimirFichaClick.
void TF_Aluno::BtFichaMatriculaClick()
{
    if (!preparaFicha())
        return;
    PainelFicha->EditAno->setText(QString::number(Contexto().AnoBase));
    // The panel belongs with the registration page, so that page is brought forward before the
    // panel is shown.
    PageControl1->setCurrentWidget(Cadastro);
    PainelFicha->show();
    PainelFicha->raise();
    // first() needs a list that is not empty, so the panel must keep at least one option.
    PainelFicha->Opcoes.first()->setFocus();
}

// Reads the student when "Imprimir" is pressed and not when the panel was opened, so the sheet
// follows the record current at that moment.
std::unique_ptr<Relatorio> TF_Aluno::ImpressaoFicha()
{
    return PainelFicha->Impressao(DadosFichaAluno(*dataset(), dataset()->db()));
}

QWidget *TF_Aluno::BtImprimirFichaClick()
{
    // Without a report there is nothing to preview and the result is null; otherwise the ownership
    // of the report passes to the preview.
    std::unique_ptr<Relatorio> r = ImpressaoFicha();
    return r ? Relatorio::previa(std::move(r), this) : nullptr;
}

void TF_Aluno::abreConsultaRapida()
{
    const QString consulta = QStringLiteral("Tf_consultaaluno");
    // The search window is opened by its registered name, so this file does not depend on its
    // class. When that name is not registered, the key does nothing.
    if (RegistroJanelas::existe(consulta))
        RegistroJanelas::abre(consulta, this);
}

// ---- show and close ----------------------------------------------------------------------------

void TF_Aluno::aoMostrar()
{
    // An active query on the subjects' model means the lists were already loaded. If the subjects'
    // query fails the model stays inactive, and the next show tries again.
    if (!m_disciplinas->query().isActive()) {
        QSqlQuery d(dataset()->db());
        if (d.exec(QStringLiteral("select Codigo, Disciplina from tdisciplina order by Disciplina")))
            m_disciplinas->setQuery(std::move(d));
        // A second query object is needed because the first one is moved into its model and cannot
        // be used again.
        QSqlQuery o(dataset()->db());
        if (o.exec(QStringLiteral("select Codigo, Oficina from toficina order by Oficina")))
            m_oficinas->setQuery(std::move(o));
        TblHistorico->EmptyTable();
    }
    mostraCalculados();
}

void TF_Aluno::closeEvent(QCloseEvent *e)
{
    // The base class goes first because it may refuse the closing, for instance when a pending
    // change has to be dealt with. The window then stays open and must keep its history.
    TF_Cadastro::closeEvent(e);
    if (!e->isAccepted())
        return;
    TblHistorico->EmptyTable();
    // the students still without an access code get one (a failure leaves them for the next close)
    PreencheValidacoes(dataset()->db());
}
