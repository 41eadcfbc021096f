// Prints the city generator's 0x80..0x9F row, one hexadecimal code point a
// line, for the Windows-1252 module's test to compare with its own.
const fs = require('fs');
const source = fs.readFileSync(process.argv[2], 'utf8');
const m = source.match(/^const CP1252_HIGH = ('[^'\n]*');$/m);
if (!m) {
  console.error('CP1252_HIGH not found');
  process.exit(1);
}
const row = Function(`return ${m[1]};`)();
const points = Array.from(row, (ch) => ch.codePointAt(0));
if (points.length !== 32) {
  console.error(`CP1252_HIGH has ${points.length} characters`);
  process.exit(1);
}
for (const p of points) console.log(p.toString(16).toUpperCase().padStart(4, '0'));
