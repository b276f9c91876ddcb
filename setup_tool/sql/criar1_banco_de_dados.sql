-- Tables of the school database. Keys and indexes are added by
-- criar2, auto-increment columns by criar3, first rows by criar4.
-- Every statement starts with "CREATE" and ends with "=utf8;".

-- School record: one row, the school's identity, report headers, signers,
-- pictures and the defaults of each new school year.
CREATE TABLE IF NOT EXISTS `tempresa` (
  `Codigo` int(11) NOT NULL,
  `Empresa` varchar(60) DEFAULT NULL,
  `Rua` varchar(40) DEFAULT NULL,
  `Bairro` varchar(30) DEFAULT NULL,
  `Cidade` varchar(30) DEFAULT NULL,
  `Estado` varchar(3) DEFAULT NULL,
  `Cep` varchar(11) DEFAULT NULL,
  `Telefone` varchar(16) DEFAULT NULL,
  `Fax` varchar(16) DEFAULT NULL,
  `CGC` varchar(25) DEFAULT NULL,
  `Inscricao` varchar(25) DEFAULT NULL,
  `AtoCriacao` varchar(25) DEFAULT NULL,
  `DiarioOficial` varchar(25) DEFAULT NULL,
  `inep` varchar(10) DEFAULT NULL,
  `datacenso` date DEFAULT NULL,
  `dtdistribui` date DEFAULT NULL,
  `dirimagens` varchar(100) DEFAULT NULL,
  `Cabecalho1` varchar(50) DEFAULT NULL,
  `Cabecalho2` varchar(50) DEFAULT NULL,
  `Cabecalho3` varchar(50) DEFAULT NULL,
  `Secretario` varchar(40) DEFAULT NULL,
  `SecretarioRegN` varchar(25) DEFAULT NULL,
  `SecretarioAutN` varchar(25) DEFAULT NULL,
  `Diretor` varchar(40) DEFAULT NULL,
  `DiretorRegN` varchar(25) DEFAULT NULL,
  `DiretorAutN` varchar(25) DEFAULT NULL,
  `subdiretor` varchar(40) DEFAULT NULL,
  `subdiretorregn` varchar(25) DEFAULT NULL,
  `subdiretorautn` varchar(25) DEFAULT NULL,
  `diretordisciplina` varchar(50) DEFAULT NULL,
  `logo` longblob DEFAULT NULL,
  `logodireita` longblob DEFAULT NULL,
  `Altura` int(11) DEFAULT NULL,
  `Largura` int(11) DEFAULT NULL,
  `as_diretor` longblob DEFAULT NULL,
  `as_subdiretor` longblob DEFAULT NULL,
  `as_secretario` longblob DEFAULT NULL,
  `as_dalvo` longblob NULL DEFAULT NULL,
  `timbre` longblob DEFAULT NULL,
  `timbre2` longblob DEFAULT NULL,
  `Ano` int(11) DEFAULT NULL,
  `DiasLetivos` int(11) DEFAULT NULL,
  `Media` double DEFAULT NULL,
  `NotaProvaFinal` double DEFAULT NULL,
  `MediaFreq` double DEFAULT NULL,
  `Un1DE` date DEFAULT NULL,
  `Un1AT` date DEFAULT NULL,
  `Un2DE` date DEFAULT NULL,
  `Un2AT` date DEFAULT NULL,
  `Un3DE` date DEFAULT NULL,
  `Un3AT` date DEFAULT NULL,
  `Un4DE` date DEFAULT NULL,
  `Un4AT` date DEFAULT NULL,
  `Un5DE` date DEFAULT NULL,
  `Un5AT` date DEFAULT NULL,
  `tipofalta` varchar(1) DEFAULT NULL,
  `PaginaNoticias` varchar(160) DEFAULT NULL,
  `PaginaFTP` varchar(160) DEFAULT NULL,
  `CaminhoFotos` varchar(100) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- First settings row (Controle = 1): login switch, start count, code counters.
CREATE TABLE IF NOT EXISTS `tconf` (
  `Controle` int(11) NOT NULL,
  `Senha` smallint(6) NOT NULL,
  `Trava` int(11) DEFAULT NULL,
  `UltimoAluno` int(11) DEFAULT NULL,
  `UltimoTurma` int(11) DEFAULT NULL,
  `UltimoDisciplina` int(11) DEFAULT NULL,
  `UltimoRecibo` int(11) DEFAULT NULL,
  `UltimoUsuario` int(11) DEFAULT NULL,
  `UltimoGrau` int(11) DEFAULT NULL,
  `UltimoMotorista` int(11) DEFAULT NULL,
  `UltimoOficina` int(11) DEFAULT NULL,
  `UltimoAntigo` int(11) DEFAULT NULL,
  `localbackup` varchar(200) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Second settings row (Controle = 1): more counters, mail settings, term text.
CREATE TABLE IF NOT EXISTS `tseg` (
  `Controle` int(11) NOT NULL,
  `Senha` smallint(6) NOT NULL,
  `UltimoProfessor` int(11) DEFAULT NULL,
  `UltimoEntrevista` int(11) DEFAULT NULL,
  `UltimoOcorrencia` int(11) DEFAULT NULL,
  `UltimoMatricula` int(11) DEFAULT NULL,
  `UltimoCliente` int(11) DEFAULT NULL,
  `UltimoFornecedor` int(11) DEFAULT NULL,
  `UltimoGrupo` int(11) DEFAULT NULL,
  `UltimoContasR` int(11) DEFAULT NULL,
  `UltimoContasR1` int(11) DEFAULT NULL,
  `UltimoContasR2` int(11) DEFAULT NULL,
  `UltimoContasP` int(11) DEFAULT NULL,
  `UltimoContasP1` int(11) DEFAULT NULL,
  `UltimoBancos` int(11) DEFAULT NULL,
  `UltimoMovBanco` int(11) DEFAULT NULL,
  `UltimoProduto` int(11) DEFAULT NULL,
  `UltimoOrcamento` int(11) DEFAULT NULL,
  `UltimoRecibo` int(11) DEFAULT NULL,
  `UltimoConta` int(11) DEFAULT NULL,
  `UltimoLancamento` int(11) DEFAULT NULL,
  `UltimoVendedor` int(11) DEFAULT NULL,
  `HOSTSMTP` varchar(80) DEFAULT NULL,
  `PORTSMTP` int(11) DEFAULT NULL,
  `USERID` varchar(80) DEFAULT NULL,
  `EMAILADMIN` varchar(80) DEFAULT NULL,
  `TERMORESP` longtext DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Settings of each school year: thresholds, grading periods, lesson times.
CREATE TABLE IF NOT EXISTS `tanounidade` (
  `Ano` int(11) NOT NULL,
  `Media` double DEFAULT NULL,
  `NotaProvaFinal` double DEFAULT NULL,
  `MediaFreq` double DEFAULT NULL,
  `DiasLetivos` int(11) DEFAULT NULL,
  `Un1DE` date DEFAULT NULL,
  `Un1AT` date DEFAULT NULL,
  `Un2DE` date DEFAULT NULL,
  `Un2AT` date DEFAULT NULL,
  `Un3DE` date DEFAULT NULL,
  `Un3AT` date DEFAULT NULL,
  `Un4DE` date DEFAULT NULL,
  `Un4AT` date DEFAULT NULL,
  `Un5DE` date DEFAULT NULL,
  `Un5AT` date DEFAULT NULL,
  `tm1` varchar(16) DEFAULT NULL,
  `tm2` varchar(16) DEFAULT NULL,
  `tm3` varchar(16) DEFAULT NULL,
  `tm4` varchar(16) DEFAULT NULL,
  `tm5` varchar(16) DEFAULT NULL,
  `tt1` varchar(16) DEFAULT NULL,
  `tt2` varchar(16) DEFAULT NULL,
  `tt3` varchar(16) DEFAULT NULL,
  `tt4` varchar(16) DEFAULT NULL,
  `tt5` varchar(16) DEFAULT NULL,
  `tn1` varchar(16) DEFAULT NULL,
  `tn2` varchar(16) DEFAULT NULL,
  `tn3` varchar(16) DEFAULT NULL,
  `tn4` varchar(16) DEFAULT NULL,
  `tn5` varchar(16) DEFAULT NULL,
  `tipounidade` varchar(1) DEFAULT NULL,
  `remoto` varchar(1) DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Users of the program; Senha holds the salted one-way hash of the password.
CREATE TABLE IF NOT EXISTS `tsenha` (
  `Codigo` varchar(6) DEFAULT NULL,
  `Usuario` varchar(15) DEFAULT NULL,
  `Senha` varchar(255) DEFAULT NULL,
  `Tipo` varchar(1) DEFAULT NULL,
  `Conectado` char(1) DEFAULT NULL,
  `DataLogado` date DEFAULT NULL,
  `HoraLogado` varchar(5) DEFAULT NULL,
  `UData_I` date DEFAULT NULL,
  `UHora_I` varchar(5) DEFAULT NULL,
  `UData_F` date DEFAULT NULL,
  `UHora_F` varchar(5) DEFAULT NULL,
  `Email` varchar(160) DEFAULT NULL,
  `VinculaP` varchar(6) DEFAULT NULL,
  `vdeclara` char(1) DEFAULT NULL,
  `ativo` char(1) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Internal notice board; Data, Hora and Assunto together find a message.
CREATE TABLE IF NOT EXISTS `tmensagens` (
  `Data` date DEFAULT NULL,
  `Hora` varchar(5) DEFAULT NULL,
  `Assunto` varchar(50) DEFAULT NULL,
  `Mensagem` text DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Control table of an older layout: only its code and a student code are used.
CREATE TABLE IF NOT EXISTS `tcontrole` (
  `Codigo` varchar(6) NOT NULL,
  `Aluno` varchar(6) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Teaching levels.
CREATE TABLE IF NOT EXISTS `tgrau` (
  `Codigo` varchar(6) NOT NULL,
  `Grau` varchar(30) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Series (school years within a level); new codes have 3 digits.
CREATE TABLE IF NOT EXISTS `tserie` (
  `Codigo` varchar(6) NOT NULL,
  `Serie` varchar(10) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Classes.
CREATE TABLE IF NOT EXISTS `tturma` (
  `Codigo` varchar(6) NOT NULL,
  `Descricao` varchar(30) DEFAULT NULL,
  `Grau` varchar(6) DEFAULT NULL,
  `Grau1` varchar(30) DEFAULT NULL,
  `Turma` varchar(10) DEFAULT NULL,
  `Turno` varchar(10) DEFAULT NULL,
  `Serie` varchar(6) DEFAULT NULL,
  `Serie1` varchar(10) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Classes open in each school year, with the shift of that year.
CREATE TABLE IF NOT EXISTS `tturmaano` (
  `ano` int(11) NOT NULL,
  `turma` varchar(6) NOT NULL,
  `turno` varchar(10) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Subjects.
CREATE TABLE IF NOT EXISTS `tdisciplina` (
  `Codigo` varchar(6) NOT NULL,
  `Disciplina` varchar(40) DEFAULT NULL,
  `Abreviatura` varchar(10) DEFAULT NULL,
  `Reprova` char(1) DEFAULT NULL,
  `Sequencia` varchar(1) DEFAULT NULL,
  `componente` varchar(2) DEFAULT NULL,
  `area` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Knowledge areas; read only by the program, rows delivered with the database.
CREATE TABLE IF NOT EXISTS `tareas` (
  `id` int(11) unsigned NOT NULL,
  `area` varchar(40) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Teachers.
CREATE TABLE IF NOT EXISTS `tprofessor` (
  `Codigo` varchar(6) NOT NULL,
  `Professor` varchar(50) DEFAULT NULL,
  `Apelido` varchar(20) DEFAULT NULL,
  `DataNasc` date NULL DEFAULT NULL,
  `CPF` varchar(15) DEFAULT NULL,
  `RG` varchar(25) DEFAULT NULL,
  `Expedidor` varchar(10) DEFAULT NULL,
  `Sexo` varchar(1) DEFAULT NULL,
  `Situacao` varchar(2) DEFAULT NULL,
  `Tipo` varchar(1) DEFAULT NULL,
  `DataAdmissao` date NULL DEFAULT NULL,
  `NivGraduacao` varchar(20) DEFAULT NULL,
  `CargaHoraria` int(11) DEFAULT NULL,
  `segunda` char(1) DEFAULT NULL,
  `terca` char(1) DEFAULT NULL,
  `quarta` char(1) DEFAULT NULL,
  `quinta` char(1) DEFAULT NULL,
  `sexta` char(1) DEFAULT NULL,
  `Observacoes` text DEFAULT NULL,
  `Endereco` varchar(40) DEFAULT NULL,
  `Bairro` varchar(20) DEFAULT NULL,
  `Cidade` varchar(20) DEFAULT NULL,
  `Estado` varchar(3) DEFAULT NULL,
  `CEP` varchar(20) DEFAULT NULL,
  `Telefone` varchar(20) DEFAULT NULL,
  `Email` varchar(160) DEFAULT NULL,
  `foto` longblob DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Teaching assignments: one row per teacher, class, subject and year.
CREATE TABLE IF NOT EXISTS `tprofessorturmas` (
  `CodProfessor` varchar(6) DEFAULT NULL,
  `CodTurma` varchar(6) DEFAULT NULL,
  `CodDisciplina` varchar(6) DEFAULT NULL,
  `CargaHoraria` int(11) DEFAULT NULL,
  `ano` int(11) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Non-teaching staff.
CREATE TABLE IF NOT EXISTS `tfuncionarios` (
  `codigo` varchar(6) NOT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `datanasc` date DEFAULT NULL,
  `cpf` varchar(15) DEFAULT NULL,
  `rg` varchar(25) DEFAULT NULL,
  `expedidor` varchar(15) DEFAULT NULL,
  `observacoes` mediumtext DEFAULT NULL,
  `endereco` varchar(50) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `cidade` varchar(20) DEFAULT NULL,
  `estado` varchar(3) DEFAULT NULL,
  `cep` varchar(10) DEFAULT NULL,
  `telefone` varchar(20) DEFAULT NULL,
  `sexo` varchar(1) DEFAULT NULL,
  `nivgraduacao` varchar(20) DEFAULT NULL,
  `dataadmissao` date DEFAULT NULL,
  `cargahoraria` int(11) DEFAULT NULL,
  `foto` longblob DEFAULT NULL,
  `email` varchar(160) DEFAULT NULL,
  `funcao` varchar(30) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- School inventory.
CREATE TABLE IF NOT EXISTS `tinventario` (
  `id` int(11) unsigned NOT NULL,
  `nome` varchar(80) DEFAULT NULL,
  `quantidade` int(11) DEFAULT NULL,
  `patrimonio` varchar(30) DEFAULT NULL,
  `observacoes` mediumtext DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Medical certificates of teachers (tipo P) and staff (tipo F). The holder's
-- name (descreve) is not a column: the list queries select it under that alias.
CREATE TABLE IF NOT EXISTS `tatestados` (
  `id` int(11) unsigned NOT NULL,
  `codigo` varchar(6) DEFAULT NULL,
  `tipo` varchar(1) DEFAULT 'F',
  `dataapresenta` date DEFAULT NULL,
  `ciddoenca` varchar(50) DEFAULT NULL,
  `periodolicenca` varchar(50) DEFAULT NULL,
  `observacoes` mediumtext DEFAULT NULL,
  `ano` int(11) DEFAULT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Student register.
CREATE TABLE IF NOT EXISTS `taluno` (
  `Codigo` varchar(6) NOT NULL,
  `Aluno` varchar(50) NOT NULL,
  `DataNasc` date NULL DEFAULT NULL,
  `Nacionalidade` varchar(20) DEFAULT NULL,
  `Naturalidade` varchar(50) DEFAULT NULL,
  `ufnasce` varchar(2) DEFAULT NULL,
  `Endereco` varchar(30) DEFAULT NULL,
  `Bairro` varchar(20) DEFAULT NULL,
  `Cidade` varchar(20) DEFAULT NULL,
  `Estado` varchar(4) DEFAULT NULL,
  `Cep` varchar(10) DEFAULT NULL,
  `Telefone` varchar(18) DEFAULT NULL,
  `Religiao` varchar(20) DEFAULT NULL,
  `Sexo` varchar(2) DEFAULT NULL,
  `Localizacao` varchar(2) DEFAULT NULL,
  `EnsReligioso` varchar(2) DEFAULT NULL,
  `CorRaca` varchar(1) DEFAULT NULL,
  `Observacoes1` text DEFAULT NULL,
  `DataCadastro` date NULL DEFAULT NULL,
  `datamatricula` date DEFAULT NULL,
  `MatriculaEscola` varchar(20) DEFAULT NULL,
  `Email` varchar(160) DEFAULT NULL,
  `ModalidadeEnsino` int(11) DEFAULT NULL,
  `especial` char(1) DEFAULT NULL,
  `necessidade` varchar(50) DEFAULT NULL,
  `Dispensa01` varchar(6) DEFAULT NULL,
  `Dispensa02` varchar(6) DEFAULT NULL,
  `Dispensa03` varchar(6) DEFAULT NULL,
  `Oficina` varchar(6) DEFAULT NULL,
  `foto` longblob DEFAULT NULL,
  `Pai` varchar(40) DEFAULT NULL,
  `PaiProfissao` varchar(20) DEFAULT NULL,
  `PaiNacionalidade` varchar(20) DEFAULT NULL,
  `PaiNaturalidade` varchar(50) DEFAULT NULL,
  `EnderecoTrabalho` varchar(40) DEFAULT NULL,
  `TelTrabalho` varchar(18) DEFAULT NULL,
  `Mae` varchar(40) DEFAULT NULL,
  `MaeProfissao` varchar(20) DEFAULT NULL,
  `MaeNacionalidade` varchar(20) DEFAULT NULL,
  `MaeNaturalidade` varchar(50) DEFAULT NULL,
  `MaeEndTrabalho` varchar(40) DEFAULT NULL,
  `MaeTelTrabalho` varchar(18) DEFAULT NULL,
  `Responsavel` varchar(40) DEFAULT NULL,
  `RespProfissao` varchar(20) DEFAULT NULL,
  `RespNacionalidade` varchar(20) DEFAULT NULL,
  `RespNaturalidade` varchar(50) DEFAULT NULL,
  `RespEndTrabalho` varchar(40) DEFAULT NULL,
  `RespTelTrabalho` varchar(18) DEFAULT NULL,
  `CPFRESPONSAVEL` varchar(14) DEFAULT NULL,
  `validacao` varchar(10) DEFAULT NULL,
  `obsboletim` text DEFAULT NULL,
  `turmaFTP` varchar(15) DEFAULT NULL,
  `NomaCartorio` varchar(50) DEFAULT NULL,
  `CertidaoNascimento` varchar(42) DEFAULT NULL,
  `DataRegistro` date NULL DEFAULT NULL,
  `LivroRegistro` varchar(10) DEFAULT NULL,
  `FolhaRegistro` varchar(10) DEFAULT NULL,
  `CidadeNasc` varchar(50) DEFAULT NULL,
  `ufcartorio` varchar(2) DEFAULT NULL,
  `certidaonova` varchar(50) DEFAULT NULL,
  `certidaocivil` varchar(1) DEFAULT NULL,
  `RG` varchar(20) DEFAULT NULL,
  `ExpedidorRG` varchar(10) DEFAULT NULL,
  `DataExpRG` date NULL DEFAULT NULL,
  `CPF` varchar(18) DEFAULT NULL,
  `ParticipaPSl` char(1) DEFAULT NULL,
  `ProjetoSocial` text DEFAULT NULL,
  `NIS` varchar(20) DEFAULT NULL,
  `cartaosus` varchar(18) DEFAULT NULL,
  `TransporteEscolar` char(1) DEFAULT NULL,
  `RotaTransporte` varchar(70) DEFAULT NULL,
  `TipoTransp` varchar(1) DEFAULT NULL,
  `teccelular` char(1) DEFAULT NULL,
  `teccomputador` char(1) DEFAULT NULL,
  `tipointernet` varchar(1) DEFAULT NULL,
  `semapoio` varchar(1) DEFAULT NULL,
  `DoencaAsma` varchar(10) DEFAULT NULL,
  `DoencaBronquite` varchar(10) DEFAULT NULL,
  `DoencaDiabete` varchar(10) DEFAULT NULL,
  `DoencaEplepsia` varchar(10) DEFAULT NULL,
  `DoencaHipertensao` varchar(10) DEFAULT NULL,
  `DoencaReumatismo` varchar(10) DEFAULT NULL,
  `DoencaOutras` varchar(30) DEFAULT NULL,
  `DeficienciaFisica` varchar(10) DEFAULT NULL,
  `DeficienciaFala` varchar(10) DEFAULT NULL,
  `DeficienciaVisual` varchar(10) DEFAULT NULL,
  `DeficienciaAuditiva` varchar(10) DEFAULT NULL,
  `DeficienciaOutras` varchar(30) DEFAULT NULL,
  `ContagiosaCatapora` varchar(10) DEFAULT NULL,
  `ContagiosaCaxumba` varchar(10) DEFAULT NULL,
  `ContagiosaCoqueluche` varchar(10) DEFAULT NULL,
  `ContagiosaEscarlatina` varchar(10) DEFAULT NULL,
  `ContagiosaRubeula` varchar(10) DEFAULT NULL,
  `ContagiosaSarampo` varchar(10) DEFAULT NULL,
  `ContagiosaOutras` varchar(30) DEFAULT NULL,
  `VacinaBCGOral` varchar(10) DEFAULT NULL,
  `VacinaDermica` varchar(10) DEFAULT NULL,
  `VacinaAnti` varchar(10) DEFAULT NULL,
  `VacinaTriplice` varchar(10) DEFAULT NULL,
  `VacinaSabim` varchar(10) DEFAULT NULL,
  `VacinaVAV` varchar(10) DEFAULT NULL,
  `VacinaSarampo` varchar(10) DEFAULT NULL,
  `VacinaTetonica` varchar(10) DEFAULT NULL,
  `VacinaOutras` varchar(30) DEFAULT NULL,
  `PlanoSaude` varchar(20) DEFAULT NULL,
  `FebreAlta` varchar(50) DEFAULT NULL,
  `Alergia` varchar(50) DEFAULT NULL,
  `TratamentoMedico` varchar(50) DEFAULT NULL,
  `LocalizarNome` varchar(30) DEFAULT NULL,
  `LocalizarTelefone` varchar(15) DEFAULT NULL,
  `Hospital` varchar(20) DEFAULT NULL,
  `HospitalTelefone` varchar(15) DEFAULT NULL,
  `Medico` varchar(20) DEFAULT NULL,
  `MedicoTelefone` varchar(15) DEFAULT NULL,
  `Peso` decimal(6,2) DEFAULT NULL,
  `Altura` decimal(4,2) DEFAULT NULL,
  `alimentoesp` char(1) DEFAULT NULL,
  `alalergia` char(1) DEFAULT NULL,
  `alferro` char(1) DEFAULT NULL,
  `alfalci` char(1) DEFAULT NULL,
  `aldesnutri` char(1) DEFAULT NULL,
  `aldiabete` char(1) DEFAULT NULL,
  `alcolesterol` char(1) DEFAULT NULL,
  `algluten` char(1) DEFAULT NULL,
  `alfenil` char(1) DEFAULT NULL,
  `alfibrose` char(1) DEFAULT NULL,
  `alhipertensao` char(1) DEFAULT NULL,
  `allactose` char(1) DEFAULT NULL,
  `alobeso` char(1) DEFAULT NULL,
  `alterapia` char(1) DEFAULT NULL,
  `aloutros` varchar(30) DEFAULT NULL,
  `alespecial` char(1) DEFAULT NULL,
  `cid` varchar(10) DEFAULT NULL,
  `tiposangue` varchar(2) DEFAULT NULL,
  `fatorrh` varchar(1) DEFAULT NULL,
  `Turma` varchar(6) DEFAULT NULL,
  `Turma1` varchar(30) DEFAULT NULL,
  `TransferenciaMotivo` varchar(250) DEFAULT NULL,
  `TransferenciaData` date NULL DEFAULT NULL,
  `ObsHistorico1` varchar(200) DEFAULT NULL,
  `ObsHistorico2` varchar(200) DEFAULT NULL,
  `Observacoes` varchar(200) DEFAULT NULL,
  `Cuidados` varchar(200) DEFAULT NULL,
  `senha` varchar(10) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Dated status history of the students (latest row decides).
CREATE TABLE IF NOT EXISTS `tsituacao` (
  `Aluno` varchar(6) NOT NULL,
  `Ano` int(11) NOT NULL,
  `data` date NOT NULL,
  `Ativo` varchar(1) DEFAULT NULL,
  `observa` text DEFAULT NULL,
  `turma` varchar(6) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Former students, typed by hand; no link to enrolments or grades.
CREATE TABLE IF NOT EXISTS `tantigos_alunos` (
  `Codigo` varchar(6) NOT NULL,
  `Aluno` varchar(50) NOT NULL,
  `Turma` varchar(30) DEFAULT NULL,
  `DataNasc` date NULL DEFAULT NULL,
  `Nacionalidade` varchar(20) DEFAULT NULL,
  `Naturalidade` varchar(50) DEFAULT NULL,
  `ufnasce` varchar(2) DEFAULT NULL,
  `Endereco` varchar(30) DEFAULT NULL,
  `Bairro` varchar(20) DEFAULT NULL,
  `Cidade` varchar(20) DEFAULT NULL,
  `Estado` varchar(4) DEFAULT NULL,
  `Cep` varchar(10) DEFAULT NULL,
  `Telefone` varchar(18) DEFAULT NULL,
  `Religiao` varchar(20) DEFAULT NULL,
  `Sexo` varchar(2) DEFAULT NULL,
  `Localizacao` varchar(2) DEFAULT NULL,
  `CorRaca` varchar(1) DEFAULT NULL,
  `Observacoes1` text DEFAULT NULL,
  `DataCadastro` date NULL DEFAULT NULL,
  `MatriculaEscola` varchar(20) DEFAULT NULL,
  `Email` varchar(160) DEFAULT NULL,
  `foto` longblob DEFAULT NULL,
  `Pai` varchar(40) DEFAULT NULL,
  `PaiProfissao` varchar(20) DEFAULT NULL,
  `PaiNacionalidade` varchar(20) DEFAULT NULL,
  `PaiNaturalidade` varchar(50) DEFAULT NULL,
  `EnderecoTrabalho` varchar(40) DEFAULT NULL,
  `TelTrabalho` varchar(18) DEFAULT NULL,
  `Mae` varchar(40) DEFAULT NULL,
  `MaeProfissao` varchar(20) DEFAULT NULL,
  `MaeNacionalidade` varchar(20) DEFAULT NULL,
  `MaeNaturalidade` varchar(50) DEFAULT NULL,
  `MaeEndTrabalho` varchar(40) DEFAULT NULL,
  `MaeTelTrabalho` varchar(18) DEFAULT NULL,
  `Responsavel` varchar(40) DEFAULT NULL,
  `RespProfissao` varchar(20) DEFAULT NULL,
  `RespNacionalidade` varchar(20) DEFAULT NULL,
  `RespNaturalidade` varchar(50) DEFAULT NULL,
  `RespTelTrabalho` varchar(18) DEFAULT NULL,
  `CPFRESPONSAVEL` varchar(14) DEFAULT NULL,
  `NomaCartorio` varchar(50) DEFAULT NULL,
  `CertidaoNascimento` varchar(42) DEFAULT NULL,
  `DataRegistro` date NULL DEFAULT NULL,
  `LivroRegistro` varchar(10) DEFAULT NULL,
  `FolhaRegistro` varchar(10) DEFAULT NULL,
  `CidadeNasc` varchar(50) DEFAULT NULL,
  `RG` varchar(20) DEFAULT NULL,
  `ExpedidorRG` varchar(10) DEFAULT NULL,
  `DataExpRG` date NULL DEFAULT NULL,
  `CPF` varchar(18) DEFAULT NULL,
  `NIS` varchar(20) DEFAULT NULL,
  `cartaosus` varchar(18) DEFAULT NULL,
  `Observacoes` varchar(200) DEFAULT NULL,
  `ObsHistorico1` varchar(200) DEFAULT NULL,
  `ObsHistorico2` varchar(200) DEFAULT NULL,
  `TransferenciaMotivo` varchar(250) DEFAULT NULL,
  `TransferenciaData` date NULL DEFAULT NULL,
  `ufcartorio` varchar(2) DEFAULT NULL,
  `certidaocivil` varchar(1) DEFAULT NULL,
  `certidaonova` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Name used by one entry of the schema update for the former students' five
-- date columns; kept with those columns so that the entry finds its table.
CREATE TABLE IF NOT EXISTS `talunoantigo` (
  `TransferenciaData` date NULL DEFAULT NULL,
  `DataCadastro` date NULL DEFAULT NULL,
  `DataExpRG` date NULL DEFAULT NULL,
  `DataRegistro` date NULL DEFAULT NULL,
  `DataNasc` date NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Disciplinary incidents.
CREATE TABLE IF NOT EXISTS `tocorrencia` (
  `Codigo` varchar(6) NOT NULL,
  `Aluno` varchar(6) NOT NULL,
  `Aluno1` varchar(50) DEFAULT NULL,
  `Turma` varchar(6) DEFAULT NULL,
  `Turma1` varchar(30) DEFAULT NULL,
  `Data` date NULL DEFAULT NULL,
  `Horario` varchar(10) DEFAULT NULL,
  `Aula` varchar(5) DEFAULT NULL,
  `Professor` varchar(6) DEFAULT NULL,
  `Professor1` varchar(40) DEFAULT NULL,
  `Disciplina` varchar(6) DEFAULT NULL,
  `Disciplina1` varchar(30) DEFAULT NULL,
  `Ocorrencia` varchar(200) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Interviews with a student or the family.
CREATE TABLE IF NOT EXISTS `tentrevista` (
  `Codigo` varchar(6) NOT NULL,
  `Aluno` varchar(6) NOT NULL,
  `Aluno1` varchar(50) DEFAULT NULL,
  `Data` date NULL DEFAULT NULL,
  `Coordenador` varchar(40) DEFAULT NULL,
  `EntrevistadoAluno` varchar(10) DEFAULT NULL,
  `EntrevistadoPai` varchar(10) DEFAULT NULL,
  `EntrevistadoMae` varchar(10) DEFAULT NULL,
  `EntrevistadoResp` varchar(10) DEFAULT NULL,
  `EntrevistadoOutro` varchar(10) DEFAULT NULL,
  `EntrevistadoNome` varchar(40) DEFAULT NULL,
  `Observacao` text DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Receipts issued by the school office.
CREATE TABLE IF NOT EXISTS `trecibo` (
  `Codigo` varchar(6) NOT NULL,
  `Nome` varchar(40) NOT NULL,
  `Valor` decimal(15,2) NOT NULL,
  `Operacao` varchar(3) NOT NULL,
  `Referente` varchar(250) NOT NULL,
  `Referente1` text DEFAULT NULL,
  `Data` date NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Enrolments: one row per student and school year.
CREATE TABLE IF NOT EXISTS `tmatricula1` (
  `Codigo` int(11) NOT NULL,
  `Aluno` varchar(6) DEFAULT NULL,
  `Aluno1` varchar(50) DEFAULT NULL,
  `Turma` varchar(6) DEFAULT NULL,
  `Turma1` varchar(40) DEFAULT NULL,
  `DataMatricula` date NULL DEFAULT NULL,
  `Ano` int(11) DEFAULT NULL,
  `Matricula` smallint(6) NOT NULL DEFAULT 1,
  `N1` double DEFAULT NULL,
  `CH1` double DEFAULT NULL,
  `F1` int(11) DEFAULT NULL,
  `N2` double DEFAULT NULL,
  `CH2` double DEFAULT NULL,
  `F2` int(11) DEFAULT NULL,
  `N3` double DEFAULT NULL,
  `CH3` double DEFAULT NULL,
  `F3` int(11) DEFAULT NULL,
  `N4` double DEFAULT NULL,
  `CH4` double DEFAULT NULL,
  `F4` int(11) DEFAULT NULL,
  `Serie` varchar(6) DEFAULT NULL,
  `Grau` varchar(6) DEFAULT NULL,
  `TransfereciaData` date NULL DEFAULT NULL,
  `TransferenciaMotivo` varchar(250) DEFAULT NULL,
  `Ativo` varchar(1) DEFAULT NULL,
  `ChamadaN` int(11) DEFAULT NULL,
  `ChamadaAtivo` varchar(1) DEFAULT NULL,
  `modalidade` varchar(1) NOT NULL DEFAULT 'P'
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Enrolments of the previous layout; only read and renumbered.
CREATE TABLE IF NOT EXISTS `tmatricula` (
  `Aluno` varchar(6) DEFAULT NULL,
  `DataMatricula` date NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Log of transfers out.
CREATE TABLE IF NOT EXISTS `ttransferido` (
  `Codigo` int(11) NOT NULL,
  `Aluno` varchar(6) DEFAULT NULL,
  `Aluno1` varchar(50) DEFAULT NULL,
  `TransferenciaMotivo` varchar(250) DEFAULT NULL,
  `TransferenciaData` date NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- Workshops (extracurricular activities).
CREATE TABLE IF NOT EXISTS `toficina` (
  `Codigo` varchar(6) NOT NULL,
  `Oficina` varchar(50) DEFAULT NULL,
  `horario` varchar(40) DEFAULT NULL,
  `Monitor` varchar(6) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- School-transport routes, referred to by name.
CREATE TABLE IF NOT EXISTS `trotas` (
  `id` int(11) NOT NULL,
  `RotaTransporte` varchar(70) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- School-transport vehicles, referred to by plate.
CREATE TABLE IF NOT EXISTS `tveiculos` (
  `Placa` varchar(8) NOT NULL,
  `Descricao` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- School-transport drivers.
CREATE TABLE IF NOT EXISTS `tmotoristas` (
  `Codigo` varchar(6) NOT NULL,
  `Nome` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;


-- ttransporte: school-transport trips (identified by their columns, no key of their own)
CREATE TABLE IF NOT EXISTS `ttransporte` (
  `Data` date NOT NULL,
  `Placa` varchar(8) NOT NULL,
  `RotaTransporte` varchar(70) NOT NULL,
  `Motorista` varchar(6) NOT NULL,
  `Situacao` int(11) DEFAULT NULL,
  `AlunosT` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tnota: grade book, one row per year, student and subject
CREATE TABLE IF NOT EXISTS `tnota` (
  `Codigo` int(11) NOT NULL,
  `Ano` int(11) DEFAULT NULL,
  `Bimestre` varchar(6) DEFAULT NULL,
  `Aluno` varchar(6) DEFAULT NULL,
  `Aluno1` varchar(50) DEFAULT NULL,
  `Turma` varchar(6) DEFAULT NULL,
  `Turma1` varchar(40) DEFAULT NULL,
  `Serie` varchar(10) DEFAULT NULL,
  `Grau` varchar(6) DEFAULT NULL,
  `Diciplina` varchar(6) DEFAULT NULL,
  `Diciplina1` varchar(40) DEFAULT NULL,
  `Sequencia` varchar(1) DEFAULT NULL,
  `Nota1` decimal(6,2) DEFAULT NULL,
  `Nota2` decimal(6,2) DEFAULT NULL,
  `Nota3` decimal(6,2) DEFAULT NULL,
  `Nota4` decimal(6,2) DEFAULT NULL,
  `Nota5` decimal(6,2) DEFAULT NULL,
  `CH1` int(11) DEFAULT NULL,
  `CH2` int(11) DEFAULT NULL,
  `CH3` int(11) DEFAULT NULL,
  `CH4` int(11) DEFAULT NULL,
  `CH5` int(11) DEFAULT NULL,
  `F1` int(11) DEFAULT NULL,
  `F2` int(11) DEFAULT NULL,
  `F3` int(11) DEFAULT NULL,
  `F4` int(11) DEFAULT NULL,
  `F5` int(11) DEFAULT NULL,
  `ProvaFinal` double DEFAULT NULL,
  `MediaParcial` double DEFAULT NULL,
  `MediaFinal` double DEFAULT NULL,
  `HorasAnual` int(11) DEFAULT NULL,
  `Faltas` int(11) DEFAULT NULL,
  `Resultado` varchar(40) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- titemturma: curriculum of a class, one row per class and subject
CREATE TABLE IF NOT EXISTS `titemturma` (
  `Codigo` int(11) NOT NULL,
  `Turma` varchar(6) DEFAULT NULL,
  `Disciplina` varchar(6) DEFAULT NULL,
  `Disciplina1` varchar(40) DEFAULT NULL,
  `Abreviatura` varchar(10) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tresultado: final results copied from the grade book
CREATE TABLE IF NOT EXISTS `tresultado` (
  `Codigo` int(11) NOT NULL,
  `Ano` int(11) DEFAULT NULL,
  `Aluno` varchar(6) DEFAULT NULL,
  `Aluno1` varchar(40) DEFAULT NULL,
  `Turma` varchar(6) DEFAULT NULL,
  `Turma1` varchar(35) DEFAULT NULL,
  `Serie` varchar(6) DEFAULT NULL,
  `Grau` varchar(6) DEFAULT NULL,
  `Disciplina` varchar(6) DEFAULT NULL,
  `Disciplina1` varchar(40) DEFAULT NULL,
  `Nota1` double DEFAULT NULL,
  `Nota2` double DEFAULT NULL,
  `Nota3` double DEFAULT NULL,
  `Nota4` double DEFAULT NULL,
  `Nota5` decimal(6,2) DEFAULT NULL,
  `CH1` int(11) DEFAULT NULL,
  `CH2` int(11) DEFAULT NULL,
  `CH3` int(11) DEFAULT NULL,
  `CH4` int(11) DEFAULT NULL,
  `CH5` int(11) DEFAULT NULL,
  `F1` int(11) DEFAULT NULL,
  `F2` int(11) DEFAULT NULL,
  `F3` int(11) DEFAULT NULL,
  `F4` int(11) DEFAULT NULL,
  `F5` int(11) DEFAULT NULL,
  `MediaParcial` double DEFAULT NULL,
  `ProvaFinal` double DEFAULT NULL,
  `MediaFinal` double DEFAULT NULL,
  `HorasAnual` int(11) DEFAULT NULL,
  `Faltas` int(11) DEFAULT NULL,
  `Resultado` varchar(30) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tconceitos: class-council decisions, one row per year, student and subject
CREATE TABLE IF NOT EXISTS `tconceitos` (
  `Ano` int(11) NOT NULL,
  `Aluno` varchar(6) NOT NULL,
  `Disciplina` varchar(6) NOT NULL,
  `Situacao` varchar(3) DEFAULT NULL,
  `Conceito1` decimal(6,2) DEFAULT NULL,
  `Conceito2` decimal(6,2) DEFAULT NULL,
  `Conceito3` decimal(6,2) DEFAULT NULL,
  `Conceito4` decimal(6,2) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- ttestes: grade components per year, student, grading period and subject
CREATE TABLE IF NOT EXISTS `ttestes` (
  `ano` int(11) NOT NULL,
  `aluno` varchar(6) NOT NULL,
  `unidade` int(11) NOT NULL,
  `disciplina` varchar(6) NOT NULL,
  `atividade` decimal(6,2) DEFAULT NULL,
  `teste` decimal(6,2) DEFAULT NULL,
  `teste2` decimal(6,2) DEFAULT NULL,
  `prova` decimal(6,2) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tdiagnostico: remote-teaching marks per year, subject, student and bimester
CREATE TABLE IF NOT EXISTS `tdiagnostico` (
  `id` int(11) NOT NULL,
  `aluno` varchar(6) DEFAULT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `professor` varchar(6) DEFAULT NULL,
  `ano` int(11) DEFAULT NULL,
  `conceito` varchar(15) DEFAULT NULL,
  `bimestre` int(11) DEFAULT NULL,
  `entregaativ` double DEFAULT NULL,
  `trabalho` double DEFAULT NULL,
  `prova` double DEFAULT NULL,
  `teste` double DEFAULT NULL,
  `atividade` double DEFAULT NULL,
  `provao` float DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- chamada: roll-call marks, one row per lesson day, class, subject and student
CREATE TABLE IF NOT EXISTS `chamada` (
  `Data` date NOT NULL,
  `Turma` varchar(6) NOT NULL,
  `Disciplina` varchar(6) NOT NULL,
  `CodAluno` varchar(6) NOT NULL,
  `Aluno` varchar(100) DEFAULT NULL,
  `Observacao` varchar(200) DEFAULT NULL,
  `Ch1` varchar(1) DEFAULT '',
  `Ch2` varchar(1) DEFAULT '',
  `Ch3` varchar(1) DEFAULT '',
  `Ch4` varchar(1) DEFAULT '',
  `Ch5` varchar(1) DEFAULT '',
  `ChamadaN` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tcontchamada: lesson days that have a roll call
CREATE TABLE IF NOT EXISTS `tcontchamada` (
  `Data` date NOT NULL,
  `Turma` varchar(6) NOT NULL,
  `Disciplina` varchar(6) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tferiados: holidays (no key: two rows may share a date)
CREATE TABLE IF NOT EXISTS `tferiados` (
  `data` date DEFAULT NULL,
  `descricao` varchar(30) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tconteudoprog: content taught per lesson day, class, subject and teacher
CREATE TABLE IF NOT EXISTS `tconteudoprog` (
  `Data` date NOT NULL,
  `Turma` varchar(6) NOT NULL,
  `Disciplina` varchar(6) NOT NULL,
  `Professor` varchar(6) NOT NULL,
  `Conteudo` longtext DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tatrasado: late arrivals of students
CREATE TABLE IF NOT EXISTS `tatrasado` (
  `Controle` int(11) NOT NULL,
  `Aluno` varchar(6) DEFAULT NULL,
  `Ano` int(11) DEFAULT NULL,
  `Data` date NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tfaltasgeral: absences entered per year, grading period, subject and student
CREATE TABLE IF NOT EXISTS `tfaltasgeral` (
  `ano` int(11) NOT NULL,
  `unidade` int(11) NOT NULL,
  `disciplina` varchar(6) NOT NULL,
  `aluno` varchar(6) NOT NULL,
  `faltas` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- atestados: students' medical certificates
CREATE TABLE IF NOT EXISTS `atestados` (
  `ano` int(11) NOT NULL,
  `aluno` varchar(6) NOT NULL,
  `data` date NOT NULL,
  `dias` int(11) DEFAULT NULL,
  `dataretorno` date DEFAULT NULL,
  `descricao` varchar(60) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- thistorico1: transcript rows, one per student, series, year, subject and school
CREATE TABLE IF NOT EXISTS `thistorico1` (
  `codigo` int(11) NOT NULL,
  `Serie` varchar(6) DEFAULT NULL,
  `Ano` int(11) DEFAULT NULL,
  `Estabelecimento` varchar(40) DEFAULT NULL,
  `Cidade` varchar(30) DEFAULT NULL,
  `Estado` varchar(4) DEFAULT NULL,
  `Aluno` varchar(6) DEFAULT NULL,
  `Aluno1` varchar(50) DEFAULT NULL,
  `Disciplina` varchar(6) DEFAULT NULL,
  `Disciplina1` varchar(40) DEFAULT NULL,
  `Serie1` varchar(10) DEFAULT NULL,
  `Serie2` varchar(10) DEFAULT NULL,
  `Serie3` varchar(10) DEFAULT NULL,
  `Serie4` varchar(10) DEFAULT NULL,
  `Serie5` varchar(10) DEFAULT NULL,
  `Serie6` varchar(10) DEFAULT NULL,
  `Serie7` varchar(10) DEFAULT NULL,
  `Serie8` varchar(10) DEFAULT NULL,
  `Serie9` varchar(10) DEFAULT NULL,
  `AD1` int(11) DEFAULT NULL,
  `AD2` int(11) DEFAULT NULL,
  `AD3` int(11) DEFAULT NULL,
  `AD4` int(11) DEFAULT NULL,
  `AD5` int(11) DEFAULT NULL,
  `AD6` int(11) DEFAULT NULL,
  `AD7` int(11) DEFAULT NULL,
  `AD8` int(11) DEFAULT NULL,
  `AD9` int(11) DEFAULT NULL,
  `F1` int(11) DEFAULT NULL,
  `F2` int(11) DEFAULT NULL,
  `F3` int(11) DEFAULT NULL,
  `F4` int(11) DEFAULT NULL,
  `F5` int(11) DEFAULT NULL,
  `F6` int(11) DEFAULT NULL,
  `F7` int(11) DEFAULT NULL,
  `F8` int(11) DEFAULT NULL,
  `F9` int(11) DEFAULT NULL,
  `CH1` int(11) DEFAULT NULL,
  `CH2` int(11) DEFAULT NULL,
  `CH3` int(11) DEFAULT NULL,
  `CH4` int(11) DEFAULT NULL,
  `CH5` int(11) DEFAULT NULL,
  `CH6` int(11) DEFAULT NULL,
  `CH7` int(11) DEFAULT NULL,
  `CH8` int(11) DEFAULT NULL,
  `CH9` int(11) DEFAULT NULL,
  `C1` int(11) DEFAULT NULL,
  `C2` int(11) DEFAULT NULL,
  `C3` int(11) DEFAULT NULL,
  `C4` int(11) DEFAULT NULL,
  `C5` int(11) DEFAULT NULL,
  `C6` int(11) DEFAULT NULL,
  `C7` int(11) DEFAULT NULL,
  `C8` int(11) DEFAULT NULL,
  `C9` int(11) DEFAULT NULL,
  `EJA1` varchar(10) DEFAULT NULL,
  `EJA2` varchar(10) DEFAULT NULL,
  `EJA3` varchar(10) DEFAULT NULL,
  `EJA4` varchar(10) DEFAULT NULL,
  `EJA5` varchar(10) DEFAULT NULL,
  `ADE1` int(11) DEFAULT NULL,
  `ADE2` int(11) DEFAULT NULL,
  `ADE3` int(11) DEFAULT NULL,
  `ADE4` int(11) DEFAULT NULL,
  `ADE5` int(11) DEFAULT NULL,
  `FE1` int(11) DEFAULT NULL,
  `FE2` int(11) DEFAULT NULL,
  `FE3` int(11) DEFAULT NULL,
  `FE4` int(11) DEFAULT NULL,
  `FE5` int(11) DEFAULT NULL,
  `CHE1` int(11) DEFAULT NULL,
  `CHE2` int(11) DEFAULT NULL,
  `CHE3` int(11) DEFAULT NULL,
  `CHE4` int(11) DEFAULT NULL,
  `CHE5` int(11) DEFAULT NULL,
  `CE1` int(11) DEFAULT NULL,
  `CE2` int(11) DEFAULT NULL,
  `CE3` int(11) DEFAULT NULL,
  `CE4` int(11) DEFAULT NULL,
  `CE5` int(11) DEFAULT NULL,
  `Resultado` varchar(12) DEFAULT NULL,
  `DiasLetivos` int(11) DEFAULT NULL,
  `Faltas` int(11) DEFAULT NULL,
  `Modalidade` varchar(1) DEFAULT NULL,
  `CH` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- teducacaofisica: physical education of a student in a year
CREATE TABLE IF NOT EXISTS `teducacaofisica` (
  `Aluno` varchar(6) NOT NULL,
  `Ano` int(11) NOT NULL,
  `Serie` varchar(6) DEFAULT NULL,
  `aulas` int(11) DEFAULT NULL,
  `frequencia` int(11) DEFAULT NULL,
  `Observacao` varchar(160) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- ttransferencia: transfer record of a student (transcript)
CREATE TABLE IF NOT EXISTS `ttransferencia` (
  `Aluno` varchar(6) NOT NULL,
  `DataAte` date DEFAULT NULL,
  `Tipo` varchar(1) DEFAULT NULL,
  `Turno` varchar(10) DEFAULT NULL,
  `Serie` varchar(10) DEFAULT NULL,
  `Turma` varchar(10) DEFAULT NULL,
  `Numero` varchar(6) DEFAULT NULL,
  `Ano` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- titenstransferencia: marks per subject at the time of a transfer
CREATE TABLE IF NOT EXISTS `titenstransferencia` (
  `Aluno` varchar(6) NOT NULL,
  `Disciplina` varchar(6) NOT NULL,
  `Unidade1` varchar(10) DEFAULT NULL,
  `Unidade2` varchar(10) DEFAULT NULL,
  `Unidade3` varchar(10) DEFAULT NULL,
  `Unidade4` varchar(10) DEFAULT NULL,
  `Unidade5` varchar(10) DEFAULT NULL,
  `Faltas` int(11) DEFAULT NULL,
  `Aulasdadas` int(11) DEFAULT NULL,
  `Disciplina1` varchar(40) DEFAULT NULL,
  `Observacao` varchar(80) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- titemhistorico1: transcript items (opened at start-up; each row holds only a student code)
CREATE TABLE IF NOT EXISTS `titemhistorico1` (
  `Codigo` int(11) NOT NULL,
  `Aluno` varchar(6) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- titemhistoricotemp1: transcript work rows (each row holds only a student code)
CREATE TABLE IF NOT EXISTS `titemhistoricotemp1` (
  `Codigo` int(11) NOT NULL,
  `Aluno` varchar(6) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- quadro: timetable cells, one row per lesson slot of a class, shift and year
CREATE TABLE IF NOT EXISTS `quadro` (
  `diatempo` varchar(2) NOT NULL,
  `turma` varchar(6) NOT NULL,
  `turno` varchar(1) NOT NULL DEFAULT '',
  `professor` varchar(6) DEFAULT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `ano` int(11) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- profdisc: weekly lesson load per class, teacher, subject, shift and year
CREATE TABLE IF NOT EXISTS `profdisc` (
  `turma` varchar(6) NOT NULL,
  `professor` varchar(6) NOT NULL,
  `disciplina` varchar(6) NOT NULL,
  `naulas` int(11) DEFAULT NULL,
  `auladupla` varchar(1) DEFAULT NULL,
  `turno` varchar(1) NOT NULL DEFAULT '',
  `ano` int(11) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tmetodologia: teaching methodologies for lesson plans
CREATE TABLE IF NOT EXISTS `tmetodologia` (
  `id` int(11) unsigned NOT NULL,
  `metodologia` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- trecursos: teaching resources for lesson plans
CREATE TABLE IF NOT EXISTS `trecursos` (
  `id` int(11) unsigned NOT NULL,
  `recurso` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tavaliacao: assessment items for lesson plans
CREATE TABLE IF NOT EXISTS `tavaliacao` (
  `Codigo` int(11) NOT NULL,
  `Avaliacao` varchar(50) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- ttemas: thematic units per subject and series
CREATE TABLE IF NOT EXISTS `ttemas` (
  `id` int(11) unsigned NOT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `serie` varchar(6) DEFAULT NULL,
  `tema` varchar(90) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tcompeteesp: specific competences per knowledge area (disciplina holds a tareas id)
CREATE TABLE IF NOT EXISTS `tcompeteesp` (
  `id` int(11) unsigned NOT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `competencia` mediumtext DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tplanoanual: annual plans
CREATE TABLE IF NOT EXISTS `tplanoanual` (
  `id` int(11) unsigned NOT NULL,
  `ano` int(11) DEFAULT NULL,
  `serie` varchar(6) DEFAULT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `professor` varchar(6) DEFAULT NULL,
  `tema` int(11) DEFAULT NULL,
  `objeto` mediumtext DEFAULT NULL,
  `competeesp` mediumtext DEFAULT NULL,
  `habilidades` mediumtext DEFAULT NULL,
  `observacoo` mediumtext DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tplanobimestre: bimonthly plans
CREATE TABLE IF NOT EXISTS `tplanobimestre` (
  `id` int(11) unsigned NOT NULL,
  `bimestre` int(11) DEFAULT NULL,
  `serie` varchar(6) DEFAULT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `professor` varchar(6) DEFAULT NULL,
  `tema` int(11) DEFAULT NULL,
  `ano` int(11) DEFAULT NULL,
  `observacoo` mediumtext DEFAULT NULL,
  `habilidades` mediumtext DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- tplanoaula: lesson plans (no year column: placed in time by their dates)
CREATE TABLE IF NOT EXISTS `tplanoaula` (
  `id` int(11) unsigned NOT NULL,
  `professor` varchar(6) DEFAULT NULL,
  `estrutura` varchar(2) DEFAULT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `serie` varchar(6) DEFAULT NULL,
  `tema` int(11) DEFAULT NULL,
  `duracao` int(11) DEFAULT NULL,
  `aulas` mediumtext DEFAULT NULL,
  `recursos` mediumtext DEFAULT NULL,
  `metodologia` mediumtext DEFAULT NULL,
  `avaliacao` mediumtext DEFAULT NULL,
  `observacoes` mediumtext DEFAULT NULL,
  `habilidades` mediumtext DEFAULT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL,
  `competeesp` mediumtext DEFAULT NULL,
  `c_conhecimento` varchar(1) DEFAULT 'N',
  `c_pensamento` varchar(1) DEFAULT 'N',
  `c_repertorio` varchar(1) DEFAULT 'N',
  `c_comunicacao` varchar(1) DEFAULT 'N',
  `c_cultura` varchar(1) DEFAULT 'N',
  `c_projeto` varchar(1) DEFAULT 'N',
  `c_argumentacao` varchar(1) DEFAULT 'N',
  `c_autocuidado` varchar(1) DEFAULT 'N',
  `c_empatia` varchar(1) DEFAULT 'N',
  `c_cidadania` varchar(1) DEFAULT 'N',
  `objeto` mediumtext DEFAULT NULL,
  `observacoo` mediumtext DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- distribui: delivery of printed material per date, class and student
CREATE TABLE IF NOT EXISTS `distribui` (
  `id` int(11) NOT NULL,
  `data` date DEFAULT NULL,
  `turma` varchar(6) DEFAULT NULL,
  `aluno` varchar(6) DEFAULT NULL,
  `recebido` varchar(1) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

-- taproveita: weekly marks of remote lessons per student, subject and year
CREATE TABLE IF NOT EXISTS `taproveita` (
  `id` int(11) NOT NULL,
  `semana` date DEFAULT NULL,
  `aluno` varchar(6) DEFAULT NULL,
  `disciplina` varchar(6) DEFAULT NULL,
  `professor` varchar(6) DEFAULT NULL,
  `ano` int(11) DEFAULT NULL,
  `nota` decimal(6,3) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
