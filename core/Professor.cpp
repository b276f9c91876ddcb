#include "Professor.h"

#include "Captura.h"
#include "Contexto.h"
#include "EditCodigo.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "Turma.h"
#include "EditData.h"
#include "ComboPesquisa.h"

#include <QDataWidgetMapper>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TF_Professor *F_Professor = nullptr;
TF_RelProfessores *F_RelProfessores = nullptr;

namespace {

TF_Cadastro::Configuracao configProfessor()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de professores");
    c.cabecalho = QStringLiteral("Cadastro de Professores");
    c.dataset = Dm_Base->TProfessor;
    c.consulta = Dm_Base->TProfessor1;
    c.listaNaConsulta = true;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoProfessor;
    c.aoFechar = TF_Cadastro::AoFechar::Grava;
    c.editarMostraCadastro = false;
    c.exclusaoExigeRegistro = true;
    return c;
}

QLineEdit *edit(int tamanho, bool maiusculo = false)
{
    auto *e = new QLineEdit;
    e->setMaxLength(tamanho);
    if (maiusculo)
        TF_Cadastro::maiusculas(e);
    return e;
}

// Moves the rows of the given fields from one form layout to another.
void moveLinha(QFormLayout *de, QFormLayout *para, QWidget *campo)
{
    const QFormLayout::TakeRowResult r = de->takeRow(campo);
    QWidget *rotulo = r.labelItem ? r.labelItem->widget() : nullptr;
    delete r.labelItem;
    delete r.fieldItem;
    if (rotulo)
        para->addRow(rotulo, campo);
    else
        para->addRow(campo);
}

} // namespace

void MostraFoto(QLabel *alvo, const QVariant &foto)
{
    QPixmap p;
    const QByteArray dados = foto.toByteArray();
    if (!dados.isEmpty() && !p.loadFromData(dados))
        p.load(QString::fromUtf8(dados));   // the webcam stores the picture file's path
    alvo->setPixmap(p);
}

TF_Professor::TF_Professor(QWidget *pai) : TF_Cadastro(configProfessor(), pai)
{
    setObjectName(QStringLiteral("F_Professor"));
    // Pessoal
    Edit1 = adicionaCampo(QStringLiteral("Nome do Professor"), QStringLiteral("Professor"), edit(50, true));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    EditDataNasc = adicionaCampo(QStringLiteral("Data de Nascimento"), QStringLiteral("DataNasc"), new TXDBDateEdit);
    EditApelido = adicionaCampo(QStringLiteral("Apelido"), QStringLiteral("Apelido"), edit(20));
    EditCPF = adicionaCampo(QStringLiteral("CPF:"), QStringLiteral("CPF"), edit(15));
    EditRG = adicionaCampo(QStringLiteral("RG:"), QStringLiteral("RG"), edit(25));
    EditExpedidor = adicionaCampo(QStringLiteral("Org. Exped."), QStringLiteral("Expedidor"), edit(10));
    RadioSexo = adicionaCampo(QString(), QStringLiteral("Sexo"),
                              new TGrupoOpcoes(QStringLiteral("Sexo"), {{QStringLiteral("Masculino"), QStringLiteral("M")},
                                                                        {QStringLiteral("Feminino"), QStringLiteral("F")}}));
    RadioSituacao = adicionaCampo(QString(), QStringLiteral("Situacao"),
                                  new TGrupoOpcoes(QStringLiteral("Situação"), {{QStringLiteral("Ativo"), QStringLiteral("A")},
                                                                                {QStringLiteral("Candidato"), QStringLiteral("C")},
                                                                                {QStringLiteral("Ex-Professor"), QStringLiteral("E")}}));
    RadioTipo = adicionaCampo(QString(), QStringLiteral("Tipo"),
                              new TGrupoOpcoes(QStringLiteral("Tipo"), {{QStringLiteral("Efetivo"), QStringLiteral("E")},
                                                                        {QStringLiteral("Contratado"), QStringLiteral("C")}}));
    EditAdmissao = adicionaCampo(QStringLiteral("Data admissão"), QStringLiteral("DataAdmissao"), new TXDBDateEdit);
    EditNivel = adicionaCampo(QStringLiteral("Nível de gradução"), QStringLiteral("NivGraduacao"), edit(20));
    EditCarga = adicionaCampo(QStringLiteral("Carga horária (semanal)"), QStringLiteral("CargaHoraria"), new QSpinBox);
    EditCarga->setRange(0, 999);
    static const char *const dias[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira"};
    static const char *const colunas[] = {"segunda", "terca", "quarta", "quinta", "sexta"};
    for (int i = 0; i < 5; ++i)
        Folga[i] = adicionaCampo(i == 0 ? QStringLiteral("Dia(s) de folga") : QStringLiteral(" "), QLatin1String(colunas[i]),
                                 new TCaixaSN(QString::fromUtf8(dias[i])));
    MemoObs = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("Observacoes"), new QPlainTextEdit);
    MemoObs->setMaximumHeight(60);
    QWidget *fotoLinha = CriaLinhaFoto(ImageFoto, BtFoto, BtLimpaFoto);
    BtFoto->setEnabled(!somenteLeitura());
    BtLimpaFoto->setEnabled(!somenteLeitura());
    connect(BtFoto, &QPushButton::clicked, this, &TF_Professor::BtFotoClick);
    connect(BtLimpaFoto, &QPushButton::clicked, this, &TF_Professor::BtLimpaFotoClick);
    // Endereço
    EditEndereco = adicionaCampo(QStringLiteral("Endereço"), QStringLiteral("Endereco"), edit(40));
    EditBairro = adicionaCampo(QStringLiteral("Bairro"), QStringLiteral("Bairro"), edit(20));
    EditCidade = adicionaCampo(QStringLiteral("Cidade"), QStringLiteral("Cidade"), edit(20));
    EditEstado = adicionaCampo(QStringLiteral("Estado"), QStringLiteral("Estado"), edit(3));
    EditCEP = adicionaCampo(QStringLiteral("CEP"), QStringLiteral("CEP"), edit(20));
    EditTelefone = adicionaCampo(QStringLiteral("Telefone"), QStringLiteral("Telefone"), edit(20));
    EditEmail = adicionaCampo(QStringLiteral("E-mail"), QStringLiteral("Email"), edit(160));
    connect(EditEmail, &QLineEdit::textEdited, EditEmail, [this](const QString &t) {
        if (t != t.toLower()) {
            const int pos = EditEmail->cursorPosition();
            EditEmail->setText(t.toLower());
            EditEmail->setCursorPosition(pos);
        }
    });

    valorPadrao(QStringLiteral("Sexo"), QStringLiteral("M"));
    valorPadrao(QStringLiteral("Situacao"), QStringLiteral("A"));
    valorPadrao(QStringLiteral("Tipo"), QStringLiteral("E"));
    exigeCampo(QStringLiteral("Professor"), QStringLiteral("O Campo Nome do Professor Precisa ser Preenchido"));
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Professor"), QStringLiteral("Apelido"), QStringLiteral("DataNasc"),
                  QStringLiteral("CPF"), QStringLiteral("RG"), QStringLiteral("Expedidor"), QStringLiteral("Situacao"),
                  QStringLiteral("Endereco"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
                  QStringLiteral("CEP"), QStringLiteral("Telefone"), QStringLiteral("Sexo"), QStringLiteral("Observacoes")},
                 {QStringLiteral("Código"), QStringLiteral("Professor"), QStringLiteral("Apelido"), QStringLiteral("DataNasc"),
                  QStringLiteral("CPF"), QStringLiteral("RG"), QStringLiteral("Expedidor"), QStringLiteral("Situacao"),
                  QStringLiteral("Endereco"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
                  QStringLiteral("CEP"), QStringLiteral("Telefone"), QStringLiteral("Sexo"), QStringLiteral("Observacoes")});

    // The edit group goes into the "Pessoal" tab; the address rows into a group of their own
    auto *lc = qobject_cast<QVBoxLayout *>(Cadastro->layout());
    lc->removeWidget(Grupo1);
    PageControl2 = new QTabWidget(Cadastro);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *pessoal = new QWidget;
    pessoal->setObjectName(QStringLiteral("Pessoal"));
    auto *lp = new QVBoxLayout(pessoal);
    lp->addWidget(Grupo1);
    auto *formGrupo1 = qobject_cast<QFormLayout *>(Grupo1->layout());
    // the days off on one row
    auto *folgas = new QWidget;
    auto *lfo = new QHBoxLayout(folgas);
    lfo->setContentsMargins(0, 0, 0, 0);
    QWidget *rotuloFolga = nullptr;
    for (TCaixaSN *c : Folga) {
        const QFormLayout::TakeRowResult r = formGrupo1->takeRow(c);
        if (r.labelItem && r.labelItem->widget()) {
            if (!rotuloFolga)
                rotuloFolga = r.labelItem->widget();
            else
                delete r.labelItem->widget();
        }
        delete r.labelItem;
        delete r.fieldItem;
        lfo->addWidget(c);
    }
    lfo->addStretch(1);
    formGrupo1->insertRow(formGrupo1->rowCount() - 1, rotuloFolga, folgas);
    // the photo buttons work in every state (they save a pending record first)
    lp->addWidget(fotoLinha);
    auto *endereco = new QWidget;
    endereco->setObjectName(QStringLiteral("Endereco"));
    auto *le = new QVBoxLayout(endereco);
    auto *ln1 = new QHBoxLayout;
    ln1->addWidget(new QLabel(QStringLiteral("Professor:"), endereco));
    LbNomeEndereco = new QLabel(endereco);
    ln1->addWidget(LbNomeEndereco, 1);
    le->addLayout(ln1);
    Grupo2 = new QGroupBox(endereco);
    Grupo2->setObjectName(QStringLiteral("Grupo2"));
    auto *formEnd = new QFormLayout(Grupo2);
    for (QWidget *w : {static_cast<QWidget *>(EditEndereco), static_cast<QWidget *>(EditBairro), static_cast<QWidget *>(EditCidade),
                       static_cast<QWidget *>(EditEstado), static_cast<QWidget *>(EditCEP), static_cast<QWidget *>(EditTelefone),
                       static_cast<QWidget *>(EditEmail)})
        moveLinha(formGrupo1, formEnd, w);
    le->addWidget(Grupo2);
    le->addStretch(1);
    Grupo2->setEnabled(Grupo1->isEnabled());
    Grupo1->installEventFilter(this);

    // Turmas: the assignment box
    auto *turmas = new QWidget;
    turmas->setObjectName(QStringLiteral("Turmas"));
    auto *lt = new QVBoxLayout(turmas);
    auto *ln2 = new QHBoxLayout;
    ln2->addWidget(new QLabel(QStringLiteral("Professor:"), turmas));
    LbNomeTurmas = new QLabel(turmas);
    ln2->addWidget(LbNomeTurmas, 1);
    lt->addLayout(ln2);
    BoxTurmas = new QGroupBox(QStringLiteral("PROFESSOR x TURMAS"), turmas);
    BoxTurmas->setObjectName(QStringLiteral("BoxTurmas"));
    auto *lb = new QVBoxLayout(BoxTurmas);
    GradeTurmas = new QTableView(BoxTurmas);
    GradeTurmas->setObjectName(QStringLiteral("GradeTurmas"));
    GradeTurmas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeTurmas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeTurmas->verticalHeader()->hide();
    lb->addWidget(GradeTurmas, 1);
    auto *fb = new QFormLayout;
    LookTurma = new TXDBLookUp(BoxTurmas);
    LookTurma->setObjectName(QStringLiteral("LookTurma"));
    m_turmasAno = new QSqlQueryModel(this);
    LookTurma->setListSource(m_turmasAno);
    LookTurma->setKeyField(QStringLiteral("codigo"));
    LookTurma->setListField(QStringLiteral("descricao"));
    LookDisciplina = new TXDBLookUp(BoxTurmas);
    LookDisciplina->setObjectName(QStringLiteral("LookDisciplina"));
    if (!Dm_Base->TDisciplina->Active())
        Dm_Base->TDisciplina->Open();
    LookDisciplina->setListSource(
        new ModeloDataset(Dm_Base->TDisciplina, {QStringLiteral("Codigo"), QStringLiteral("Disciplina")}, LookDisciplina));
    LookDisciplina->setKeyField(QStringLiteral("Codigo"));
    LookDisciplina->setListField(QStringLiteral("Disciplina"));
    EditCargaTurma = new QSpinBox(BoxTurmas);
    EditCargaTurma->setObjectName(QStringLiteral("EditCargaTurma"));
    EditCargaTurma->setRange(0, 99);
    EditAnoTurma = new QLineEdit(BoxTurmas);
    EditAnoTurma->setObjectName(QStringLiteral("EditAnoTurma"));
    EditAnoTurma->setReadOnly(true);
    fb->addRow(QStringLiteral("Turma"), LookTurma);
    fb->addRow(QStringLiteral("Disciplina"), LookDisciplina);
    fb->addRow(QStringLiteral("Carga horária (semanal/turma)"), EditCargaTurma);
    fb->addRow(QStringLiteral("Ano"), EditAnoTurma);
    lb->addLayout(fb);
    auto *botoes = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, BoxTurmas);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(BtEditarT, "BtEditarT", QStringLiteral("Editar"));
    botao(BtNovoT, "BtNovoT", QStringLiteral("Novo"));
    botao(BtGravarT, "BtGravarT", QStringLiteral("Gravar"));
    botao(BtExcluirT, "BtExcluirT", QStringLiteral("Excluir"));
    lb->addLayout(botoes);
    lt->addWidget(BoxTurmas, 1);
    connect(BtEditarT, &QPushButton::clicked, this, &TF_Professor::BtEditarTurmaClick);
    connect(BtNovoT, &QPushButton::clicked, this, &TF_Professor::BtNovoTurmaClick);
    connect(BtGravarT, &QPushButton::clicked, this, [this] { BtGravarTurmaClick(); });
    connect(BtExcluirT, &QPushButton::clicked, this, &TF_Professor::BtExcluirTurmaClick);

    PageControl2->addTab(pessoal, QStringLiteral("Pessoal"));
    PageControl2->addTab(endereco, QStringLiteral("Endereço"));
    PageControl2->addTab(turmas, QStringLiteral("Turmas"));
    lc->insertWidget(lc->count() - 1, PageControl2, 1);

    Atribuicoes = new ConsultaSql(Dm_Base->conexao(),
                               QStringLiteral("select * from tprofessorturmas where CodProfessor = :professor and ano = :ano"),
                               this);
    Atribuicoes->setObjectName(QStringLiteral("TProfessorTurmas"));
    Atribuicoes->defineTabelaAtualizacao(QStringLiteral("tprofessorturmas"));
    Atribuicoes->adicionaLookup(QStringLiteral("DescreveTurma"), QStringLiteral("CodTurma"), QStringLiteral("tturma"),
                                QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    Atribuicoes->adicionaLookup(QStringLiteral("DescreveDisciplina"), QStringLiteral("CodDisciplina"),
                                QStringLiteral("tdisciplina"), QStringLiteral("Codigo"), QStringLiteral("Disciplina"));
    Atribuicoes->ParamByName(QStringLiteral("professor")).setAsString(QString());
    Atribuicoes->ParamByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
    Atribuicoes->Open();
    auto *grade = new ModeloDataset(Atribuicoes,
                                    {QStringLiteral("ano"), QStringLiteral("DescreveTurma"), QStringLiteral("DescreveDisciplina"),
                                     QStringLiteral("CargaHoraria")},
                                    this);
    grade->defineTitulos({QStringLiteral("Ano"), QStringLiteral("Turma"), QStringLiteral("Disciplina"), QStringLiteral("CH")});
    grade->setEditavel(false);
    GradeTurmas->setModel(grade);
    connect(GradeTurmas, &QTableView::clicked, this, [this, grade](const QModelIndex &i) {
        if (!m_boxEditando)
            grade->vaiPara(i.row());
    });
    m_modeloTurmas = new ModeloDataset(Atribuicoes,
                                       {QStringLiteral("CodTurma"), QStringLiteral("CodDisciplina"), QStringLiteral("CargaHoraria"),
                                        QStringLiteral("ano")},
                                       this);
    m_mapaTurmas = new QDataWidgetMapper(this);
    m_modeloTurmas->ligaMapeador(m_mapaTurmas);
    m_mapaTurmas->addMapping(LookTurma, 0);
    m_mapaTurmas->addMapping(LookDisciplina, 1);
    m_mapaTurmas->addMapping(EditCargaTurma, 2);
    m_mapaTurmas->addMapping(EditAnoTurma, 3);
    m_mapaTurmas->revert();

    // Exporta E-mail
    BtExportaEmail = new QPushButton(QStringLiteral("Exporta E-mail"), this);
    BtExportaEmail->setObjectName(QStringLiteral("BtExportaEmail"));
    BtExportaEmail->setToolTip(QStringLiteral("Adiciona e-mail na lista de emails a serem enviados."));
    BtExportaEmail->setAutoDefault(false);
    if (auto *barra = qobject_cast<QBoxLayout *>(layout()->itemAt(layout()->count() - 1)->layout()))
        barra->insertWidget(barra->indexOf(BtFechar), BtExportaEmail);
    connect(BtExportaEmail, &QPushButton::clicked, this, &TF_Professor::BtExportaEmailClick);

    // List search
    auto *rotulo = new QLabel(QStringLiteral("Digite o nome do professor para consulta"), Consulta);
    EditPesquisa = new QLineEdit(Consulta);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    TF_Cadastro::maiusculas(EditPesquisa);
    rotulo->setBuddy(EditPesquisa);
    areaConsulta()->insertWidget(0, rotulo);
    areaConsulta()->insertWidget(1, EditPesquisa);
    connect(EditPesquisa, &QLineEdit::textChanged, this, &TF_Professor::PesquisaMudou);
    connect(EditPesquisa, &QLineEdit::editingFinished, this, [this] {
        if (EditPesquisa->hasFocus())
            Grade1->setFocus();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == Consulta) {
            EditPesquisa->clear();
            EditPesquisa->setFocus();
        }
    });

    Tabela *t = dataset();
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram, &Dataset::estadoMudou})
        connect(t, sinal, this, [this] {
            if (dataset()->State() == Dataset::Navegando || dataset()->State() == Dataset::Editando)
                MostraFoto(ImageFoto, dataset()->IsEmpty() ? QVariant() : dataset()->FieldByName(QStringLiteral("foto")).Value());
            else
                ImageFoto->clear();
            mostraNome();
            AbreAtribuicoes();
        });
    connect(t, &Dataset::campoMudou, this, [this](int) { mostraNome(); });
    estadoBox(false);
    resize(900, 640);
    F_Professor = this;
}

TF_Professor::~TF_Professor()
{
    if (Atribuicoes->State() == Dataset::Editando || Atribuicoes->State() == Dataset::Inserindo)
        Atribuicoes->Cancel();
    if (F_Professor == this)
        F_Professor = nullptr;
}

void TF_Professor::showEvent(QShowEvent *e)
{
    const bool primeira = !m_turmasAno->query().isActive();
    if (primeira) {
        // the classes open in the working year
        QSqlQuery q(dataset()->db());
        q.prepare(QStringLiteral("select tturma.codigo,tturma.descricao,tturma.grau,tturma.serie,tturmaano.turno from "
                                 "tturma,tturmaano where tturma.codigo=tturmaano.turma and tturmaano.ano = :ano")
                  + QStringLiteral(" order by descricao "));
        q.bindValue(QStringLiteral(":ano"), Contexto().AnoBase);
        if (q.exec())
            m_turmasAno->setQuery(std::move(q));
        PageControl2->setCurrentIndex(0);
    }
    TF_Cadastro::showEvent(e);
    if (primeira) {
        // Enter in the list opens the teacher (this filter runs before the pattern's)
        Grade1->installEventFilter(this);
        AbreAtribuicoes();
        mostraNome();
    }
}

bool TF_Professor::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == Grupo1 && e->type() == QEvent::EnabledChange && Grupo2)
        Grupo2->setEnabled(Grupo1->isEnabled());
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        auto *w = qobject_cast<QWidget *>(alvo);
        if (w && w->window() == this) {
            TeclaF2();
            // the list tab gives the focus to its search text
            EditPesquisa->clear();
            EditPesquisa->setFocus();
            return true;
        }
    }
    if (alvo == Grade1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            AbreDaLista();
            return true;
        }
    }
    return TF_Cadastro::eventFilter(alvo, e);
}

void TF_Professor::mostraNome()
{
    const QString nome = dataset()->IsEmpty() && dataset()->State() == Dataset::Navegando
                             ? QString()
                             : dataset()->FieldByName(QStringLiteral("Professor")).AsString();
    LbNomeEndereco->setText(nome);
    LbNomeTurmas->setText(nome);
}

void TF_Professor::novoRegistro()
{
    PageControl2->setCurrentIndex(0);
    Edit1->setFocus();
}

bool TF_Professor::validaGravacao()
{
    PageControl2->setCurrentIndex(0);
    if (estado() != Estado::Inserindo)
        return true;
    QSqlQuery q(dataset()->db());
    q.prepare(QStringLiteral("select count(*) from tprofessor where Professor = :nome"));
    q.bindValue(QStringLiteral(":nome"), dataset()->FieldByName(QStringLiteral("Professor")).AsString());
    if (q.exec() && q.next() && q.value(0).toInt() > 0) {
        Mensagens::avisa(QStringLiteral("Já existe um Professor cadastrado com esse Nome"), this);
        Edit1->setFocus();
        return false;
    }
    return true;
}

QWidget *CriaLinhaFoto(QLabel *&imagem, QPushButton *&botaoFoto, QPushButton *&botaoLimpa)
{
    auto *linha = new QWidget;
    auto *lf = new QHBoxLayout(linha);
    lf->setContentsMargins(0, 0, 0, 0);
    imagem = new QLabel(linha);
    imagem->setObjectName(QStringLiteral("ImageFoto"));
    imagem->setFixedSize(92, 116);
    imagem->setFrameShape(QFrame::Box);
    botaoFoto = new QPushButton(QStringLiteral("Foto"), linha);
    botaoFoto->setObjectName(QStringLiteral("BtFoto"));
    botaoFoto->setToolTip(QStringLiteral("Utilize imagens na proporção de 3x4 em baixa resolução com tamanho até 30 kb."));
    botaoFoto->setAutoDefault(false);
    botaoLimpa = new QPushButton(QStringLiteral("Limpar"), linha);
    botaoLimpa->setObjectName(QStringLiteral("BtLimpaFoto"));
    botaoLimpa->setAutoDefault(false);
    lf->addWidget(imagem);
    lf->addWidget(botaoFoto);
    lf->addWidget(botaoLimpa);
    lf->addStretch(1);
    return linha;
}

void LimpaFotoDoRegistro(TF_Cadastro *janela, QLabel *imagem)
{
    if (janela->somenteLeitura())
        return;
    if (janela->estado() == TF_Cadastro::Estado::Navegando)
        janela->BtEditarClick();
    if (janela->estado() == TF_Cadastro::Estado::Navegando)
        return;
    janela->dataset()->FieldByName(QStringLiteral("foto")).Clear();
    imagem->clear();
}

void FotoDoRegistro(TF_Cadastro *janela, const QString &campoCodigo, const QString &origem)
{
    if (janela->somenteLeitura())
        return;
    // the photo belongs to a saved record: a pending one goes through Gravar first
    if (janela->estado() != TF_Cadastro::Estado::Navegando && !janela->BtGravarClick())
        return;
    Tabela *t = janela->dataset();
    if (t->IsEmpty())
        return;
    const QString codigo = t->FieldByName(campoCodigo).AsString();
    Contexto().OrigemFoto = origem;
    CapturaFoto(codigo, t->conexao(), janela);
    t->Refresh();
    t->Locate(campoCodigo, codigo);
    janela->BtEditarClick();
}

void TF_Professor::BtFotoClick() { FotoDoRegistro(this, QStringLiteral("Codigo"), QStringLiteral("P")); }

void TF_Professor::BtLimpaFotoClick() { LimpaFotoDoRegistro(this, ImageFoto); }

void TF_Professor::BtExportaEmailClick()
{
    if (dataset()->IsEmpty())
        return;
    const QString email = dataset()->FieldByName(QStringLiteral("Email")).AsString();
    if (email.isEmpty())
        return;
    QStringList &lista = Contexto().ListBox2;
    if (lista.contains(email)) {
        Mensagens::informa(QStringLiteral("E-mail já importado!"), this);
        return;
    }
    lista << email;
    Mensagens::informa(QStringLiteral("Exportado para a lista de e-mails!"), this);
}

void TF_Professor::ExcluiProfessor() { BtExcluirClick(); }

bool TF_Professor::podeExcluir()
{
    const QVariant codigo = dataset()->FieldByName(QStringLiteral("Codigo")).Value();
    QSqlQuery q(dataset()->db());
    q.prepare(QStringLiteral("select count(*) from tprofessorturmas where CodProfessor = :professor and ano = :ano"));
    q.bindValue(QStringLiteral(":professor"), codigo);
    q.bindValue(QStringLiteral(":ano"), Contexto().AnoBase);
    const bool alocado = q.exec() && q.next() && q.value(0).toInt() > 0;
    if (alocado && !Mensagens::pergunta(QStringLiteral("Professor está alocado em turma. Deseja excluir?"), this))
        return false;
    m_atribuicoesDe = alocado ? codigo : QVariant();
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    return true;
}

bool TF_Professor::excluiRegistro(QString *erro)
{
    const QVariant codigo = std::exchange(m_atribuicoesDe, QVariant());
    // the teacher first: when it cannot be deleted, its assignments stay
    if (!TF_Cadastro::excluiRegistro(erro))
        return false;
    if (codigo.isValid()) {
        QSqlQuery d(dataset()->db());
        d.prepare(QStringLiteral("delete from tprofessorturmas where CodProfessor = :professor and ano = :ano"));
        d.bindValue(QStringLiteral(":professor"), codigo);
        d.bindValue(QStringLiteral(":ano"), Contexto().AnoBase);
        if (!d.exec())
            Mensagens::erro(d.lastError().text(), this);
    }
    AbreAtribuicoes();
    return true;
}

void TF_Professor::PesquisaMudou(const QString &texto)
{
    Tabela *c = Dm_Base->TProfessor1;
    if (c->State() != Dataset::Navegando)
        return;
    if (c->ordem() != QLatin1String("Professor"))
        c->defineOrdem(QStringLiteral("Professor"));
    QSqlQuery q(c->db());
    q.prepare(QStringLiteral("select Codigo from tprofessor where Professor >= :texto order by Professor, Codigo limit 1"));
    q.bindValue(QStringLiteral(":texto"), texto);
    if (q.exec() && q.next())
        c->Locate(QStringLiteral("Codigo"), q.value(0));
    else
        c->Last();
}

void TF_Professor::AbreDaLista()
{
    Tabela *c = Dm_Base->TProfessor1;
    if (c->IsEmpty())
        return;
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    dataset()->Locate(QStringLiteral("Codigo"), c->FieldByName(QStringLiteral("Codigo")).Value());
    PageControl1->setCurrentWidget(Cadastro);
    PageControl2->setCurrentIndex(0);
    DBZeros1->setFocus();
}

// ---- assignment box ---------------------------------------------------------------------------

void TF_Professor::AbreAtribuicoes()
{
    if (Atribuicoes->State() == Dataset::Editando || Atribuicoes->State() == Dataset::Inserindo)
        Atribuicoes->Cancel();
    const QString codigo = dataset()->State() == Dataset::Inserindo || dataset()->IsEmpty()
                               ? QString()
                               : dataset()->FieldByName(QStringLiteral("Codigo")).AsString();
    Atribuicoes->Close();
    Atribuicoes->ParamByName(QStringLiteral("professor")).setAsString(codigo);
    Atribuicoes->ParamByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
    Atribuicoes->Open();
    estadoBox(false);
}

void TF_Professor::estadoBox(bool editando)
{
    m_boxEditando = editando;
    const bool ro = somenteLeitura();
    const bool temProfessor = dataset()->State() != Dataset::Inserindo && !dataset()->IsEmpty();
    LookTurma->setEnabled(editando);
    LookDisciplina->setEnabled(editando);
    EditCargaTurma->setEnabled(editando);
    EditAnoTurma->setEnabled(editando);
    BtNovoT->setEnabled(!editando && !ro && temProfessor);
    BtEditarT->setEnabled(!editando && !ro && temProfessor);
    BtGravarT->setEnabled(editando && !ro);
    BtExcluirT->setEnabled(!ro && temProfessor);
    if (editando)
        BtExcluirT->setEnabled(Atribuicoes->State() == Dataset::Editando && !ro);
}

void TF_Professor::BtNovoTurmaClick()
{
    if (somenteLeitura() || dataset()->State() == Dataset::Inserindo || dataset()->IsEmpty())
        return;
    if (Atribuicoes->State() != Dataset::Navegando)
        Atribuicoes->Cancel();
    if (!Atribuicoes->Append()) {
        Mensagens::erro(Atribuicoes->UltimoErro(), this);
        return;
    }
    Atribuicoes->FieldByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
    Atribuicoes->FieldByName(QStringLiteral("CodProfessor")).setValue(dataset()->FieldByName(QStringLiteral("Codigo")).Value());
    m_mapaTurmas->setCurrentIndex(Atribuicoes->linhaInsercao());
    m_mapaTurmas->revert();
    estadoBox(true);
    LookTurma->setFocus();
}

void TF_Professor::BtEditarTurmaClick()
{
    if (somenteLeitura() || Atribuicoes->IsEmpty())
        return;
    if (Atribuicoes->State() == Dataset::Navegando && !Atribuicoes->Edit()) {
        Mensagens::erro(Atribuicoes->UltimoErro(), this);
        return;
    }
    estadoBox(true);
    LookTurma->setFocus();
}

bool TF_Professor::BtGravarTurmaClick()
{
    if (Atribuicoes->State() != Dataset::Editando && Atribuicoes->State() != Dataset::Inserindo)
        return false;
    m_mapaTurmas->submit();
    if (Atribuicoes->FieldByName(QStringLiteral("ano")).IsNull() || Atribuicoes->FieldByName(QStringLiteral("ano")).AsInteger() == 0)
        Atribuicoes->FieldByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
    if (!Atribuicoes->Post()) {
        // a refused assignment (a repeated one) is reported and stays in the box
        Mensagens::erro(Atribuicoes->UltimoErro(), this);
        return false;
    }
    estadoBox(false);
    return true;
}

void TF_Professor::BtExcluirTurmaClick()
{
    if (somenteLeitura() || Atribuicoes->IsEmpty() || Atribuicoes->State() == Dataset::Inserindo)
        return;
    if (!Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro?"), this))
        return;
    if (!Atribuicoes->Delete())
        Mensagens::erro(Atribuicoes->UltimoErro(), this);
    estadoBox(false);
}

// ---- teacher lists ----------------------------------------------------------------------------

TF_RelProfessores::TF_RelProfessores(const QString &conexao, QWidget *pai) : QDialog(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("F_RelProfessores"));
    setWindowTitle(QStringLiteral("Relatórios de Professores"));
    auto *l = new QVBoxLayout(this);
    auto grupo = [&](QGroupBox *&g, QList<QRadioButton *> &opcoes, const QString &titulo, const QStringList &textos) {
        g = new QGroupBox(titulo, this);
        auto *lg = new QVBoxLayout(g);
        for (const QString &t : textos) {
            auto *r = new QRadioButton(t, g);
            lg->addWidget(r);
            opcoes << r;
        }
        opcoes.first()->setChecked(true);
        l->addWidget(g);
    };
    grupo(RadioTipo, OpcoesTipo, QStringLiteral("Tipo"),
          {QStringLiteral("Professores Efetivos e Contratados"), QStringLiteral("Professores Efetivos"),
           QStringLiteral("Professores Contratados")});
    grupo(RadioSituacao, OpcoesSituacao, QStringLiteral("Situação"),
          {QStringLiteral("Todas as situações"), QStringLiteral("Professores Ativos"), QStringLiteral("Professores (Candidato)"),
           QStringLiteral("Ex-professores")});
    auto *lb = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setAutoDefault(false);
        lb->addWidget(b);
    };
    botao(BtRelacao, QStringLiteral("Relação de Professores"));
    botao(BtTurmas, QStringLiteral("Turmas e Professores"));
    botao(BtListaDN, QStringLiteral("Lista Professores D.N."));
    botao(BtFecha, QStringLiteral("Fecha"));
    l->addLayout(lb);
    connect(BtRelacao, &QPushButton::clicked, this, [this] { Relatorio::visualiza(ListProf(), this); });
    connect(BtTurmas, &QPushButton::clicked, this, [this] { Relatorio::visualiza(R6(), this); });
    connect(BtListaDN, &QPushButton::clicked, this, [this] { Relatorio::visualiza(ListaDN(), this); });
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
    F_RelProfessores = this;
}

TF_RelProfessores::~TF_RelProfessores()
{
    if (F_RelProfessores == this)
        F_RelProfessores = nullptr;
}

namespace {
int escolhida(const QList<QRadioButton *> &opcoes)
{
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            return i;
    return 0;
}
} // namespace

QString TF_RelProfessores::textoTipo() const { return OpcoesTipo[escolhida(OpcoesTipo)]->text(); }
QString TF_RelProfessores::textoSituacao() const { return OpcoesSituacao[escolhida(OpcoesSituacao)]->text(); }

std::unique_ptr<ConsultaSql> TF_RelProfessores::Professores() const
{
    static const char *const tipos[] = {"", "E", "C"};
    static const char *const situacoes[] = {"", "A", "C", "E"};
    const QString tipo = QLatin1String(tipos[escolhida(OpcoesTipo)]);
    const QString situacao = QLatin1String(situacoes[escolhida(OpcoesSituacao)]);
    // the printed columns only: never the photos
    QString sql = QStringLiteral("select Codigo, Professor, DataNasc, CPF, Email, Situacao from tprofessor where 1 = 1");
    if (!tipo.isEmpty())
        sql += QStringLiteral(" and Tipo = :tipo");
    if (!situacao.isEmpty())
        sql += QStringLiteral(" and Situacao = :situacao");
    sql += QStringLiteral(" order by Professor");
    auto q = std::make_unique<ConsultaSql>(m_conexao, sql);
    if (!tipo.isEmpty())
        q->ParamByName(QStringLiteral("tipo")).setAsString(tipo);
    if (!situacao.isEmpty())
        q->ParamByName(QStringLiteral("situacao")).setAsString(situacao);
    q->Open();
    return q;
}

std::unique_ptr<Relatorio> TF_RelProfessores::ListProf() const
{
    auto r = ListaImpressa::nova(QStringLiteral("Listagem de Professores"), QSqlDatabase::database(m_conexao),
                                 ListaImpressa::Orientacao::Paisagem);
    r->cabecalhoPagina().texto(QStringLiteral("lbTipo"), QStringLiteral("Tipo: ") + textoTipo(), {0, 14, 120, 5});
    r->cabecalhoPagina().texto(QStringLiteral("lbSituacao"), QStringLiteral("Situação: ") + textoSituacao(), {130, 14, 120, 5});
    ListaImpressa::colunas(*r, {{"Nome do Professor", "Professor", 100}, {"Código", "Codigo", 20},
                                {"Data Nasc", "DataNasc", 25}, {"Nº do CPF", "CPF", 35}, {"E-mail", "Email", 95}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    r->dados(*Professores());
    return r;
}

std::unique_ptr<Relatorio> TF_RelProfessores::R6() const
{
    auto r = ListaImpressa::nova(QStringLiteral("Listagem das Turmas x Professores"), QSqlDatabase::database(m_conexao),
                                 ListaImpressa::Orientacao::Paisagem, QStringLiteral("Turmas e professores"));
    ListaImpressa::colunas(*r, {{"Professor", "Professor", 70}, {"Turma", "Descricao", 45}, {"Turno", "turno", 22},
                                {"Série", "Serie", 25}, {"Grau", "Grau", 40}, {"Disciplina", "Disciplina", 55},
                                {"Ano", "ano", 15}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    if (Dm_Base) {
        ConsultaSql *q = Dm_Base->QryTurmasProfessores;
        q->Close();
        q->ParamByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
        q->Open();
        r->dados(*q);
    }
    return r;
}

std::unique_ptr<Relatorio> TF_RelProfessores::ListaDN() const
{
    auto r = ListaImpressa::nova(QStringLiteral("Professores - Data de Nascimento"), QSqlDatabase::database(m_conexao),
                                 ListaImpressa::Orientacao::Paisagem);
    ListaImpressa::colunas(*r, {{"Código", "Codigo", 20}, {"Nome do Professor", "Professor", 110},
                                {"Data Nasc", "DataNasc", 30}, {"Situação", "Situacao", 20}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    r->dados(*Professores());
    return r;
}
