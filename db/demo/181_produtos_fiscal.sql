-- The products' IPI situation and CFOP: without them every goods movement of a sale is refused
-- ("Informe o CST IPI do produto ...").
UPDATE produtos SET cstIPI = '99', codCfop = '5102';
