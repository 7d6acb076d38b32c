-- Products and services, their groups and brands, the extras offered with them and their prices
-- per size.
CREATE TABLE IF NOT EXISTS grupo_produtos (
  idGrupoProduto INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  tipo CHAR(1) NULL,
  SubTipo VARCHAR(2) NULL,
  comissaoVenda DECIMAL(18,4) NULL,
  tpFracionado CHAR(1) NULL,
  tpRestaurante CHAR(1) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS marcas (
  idMarca INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS produtos (
  idProduto BIGINT NOT NULL PRIMARY KEY,
  nome VARCHAR(120) NULL,
  un VARCHAR(3) NULL,
  status CHAR(1) NULL,
  referencia VARCHAR(100) NULL,
  descricao VARCHAR(100) NULL,
  localizacao VARCHAR(100) NULL,
  idGrupoProduto INT NULL,
  idMarca INT NULL,
  codBarras VARCHAR(14) NULL,
  ncm VARCHAR(8) NULL,
  cest VARCHAR(7) NULL,
  valVenda DECIMAL(18,4) NULL,
  valCompra DECIMAL(18,4) NULL,
  valAquisicao DECIMAL(18,4) NULL,
  custo DECIMAL(18,4) NULL,
  pesoLiquido DECIMAL(18,4) NULL,
  pesoBruto DECIMAL(18,4) NULL,
  tpManufatura CHAR(1) NULL,
  tipoProd INT NULL,
  iat VARCHAR(1) NULL,
  producaoMista CHAR(1) NULL,
  controleNumSerie CHAR(1) NULL,
  controleLote CHAR(1) NULL,
  cargaBalanca CHAR(1) NULL,
  origem VARCHAR(1) NULL,
  cstICMS VARCHAR(4) NULL,
  pRedICMS DECIMAL(18,4) NULL,
  pICMS DECIMAL(18,4) NULL,
  pAgrICMSST DECIMAL(18,4) NULL,
  pRedICMSST DECIMAL(18,4) NULL,
  pICMSST DECIMAL(18,4) NULL,
  cstIPI VARCHAR(2) NULL,
  pIPI DECIMAL(18,4) NULL,
  cstPIS VARCHAR(2) NULL,
  pPIS DECIMAL(18,4) NULL,
  cstCOFINS VARCHAR(2) NULL,
  pCOFINS DECIMAL(18,4) NULL,
  codCfop VARCHAR(4) NULL,
  origemEnt VARCHAR(4) NULL,
  cstICMSEnt VARCHAR(4) NULL,
  cstIPIEnt VARCHAR(4) NULL,
  cstPISEnt VARCHAR(4) NULL,
  cstCOFINSEnt VARCHAR(4) NULL,
  pRedICMSEnt DECIMAL(18,4) NULL,
  pICMSEnt DECIMAL(18,4) NULL,
  pAgrICMSSTEnt DECIMAL(18,4) NULL,
  pRedICMSSTEnt DECIMAL(18,4) NULL,
  pICMSSTEnt DECIMAL(18,4) NULL,
  pIPIEnt DECIMAL(18,4) NULL,
  pPISEnt DECIMAL(18,4) NULL,
  pCOFINSEnt DECIMAL(18,4) NULL,
  pSN DECIMAL(18,4) NULL,
  exIPI VARCHAR(10) NULL,
  natComtribuicaoEstCOFINS VARCHAR(10) NULL,
  natComtribuicaoEstPIS VARCHAR(10) NULL,
  natCreditoEstCOFINS VARCHAR(10) NULL,
  natCreditoEstPIS VARCHAR(10) NULL,
  natReceitaCOFINS VARCHAR(10) NULL,
  natReceitaPIS VARCHAR(10) NULL,
  idNatReceitaCOFINS INT NULL,
  idNatReceitaPIS INT NULL,
  comb_cProdANP VARCHAR(20) NULL,
  comb_CODIF VARCHAR(20) NULL,
  comb_pGLP DECIMAL(18,4) NULL,
  comb_pGNn DECIMAL(18,4) NULL,
  comb_pGNi DECIMAL(18,4) NULL,
  codServico VARCHAR(10) NULL,
  idCnae INT NULL,
  pImpVenda DECIMAL(18,4) NULL,
  KEY produtos_codBarras (codBarras),
  KEY produtos_nome (nome),
  KEY produtos_status (status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS produtos_opcionais (
  idProduto BIGINT NOT NULL,
  idOpcional BIGINT NOT NULL,
  PRIMARY KEY (idProduto, idOpcional)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS produtos_tamanho (
  idProduto BIGINT NOT NULL,
  idTamanho INT NOT NULL,
  valor DECIMAL(18,4) NULL,
  PRIMARY KEY (idProduto, idTamanho)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
