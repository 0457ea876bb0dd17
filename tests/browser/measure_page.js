// Put into a test copy of the page only: measures the page as Chromium lays it out and logs the
// readings to the console, which Chromium's log on standard error carries. It reads at load,
// when the page is laid out for print (--print-to-pdf), and at every resize: the screenshot
// lays the page out again at the window's width, which a DOM dumped at load never saw (a
// headless window is at least 500 pixels wide).
(() => {
  const violations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    violations.push(event.violatedDirective + ' ' + event.blockedURI);
  });
  const channels = (colour) => colour.match(/[\d.]+/g).map(Number);
  const luminance = ([red, green, blue]) => {
    const linear = (value) => {
      const share = value / 255;
      return share <= 0.04045 ? share / 12.92 : ((share + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
  };
  // What an element's text stands on: the chart's own ground inside the chart, else the first
  // ground that is not transparent from the element up.
  const ground = (element) => {
    const chart = element.closest('svg');
    if (chart) return channels(getComputedStyle(chart.querySelector('.ground')).fill);
    for (let at = element; at; at = at.parentElement) {
      const colour = channels(getComputedStyle(at).backgroundColor);
      if (colour.length < 4 || colour[3] > 0) return colour;
    }
    return [255, 255, 255];
  };
  // The lowest contrast (WCAG 2) of any text shown, and that text.
  const worstContrast = () => {
    let worst = {ratio: Infinity, text: ''};
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (!node.textContent.trim() || element.closest('script, title, desc')) continue;
      if (element.getClientRects().length === 0) continue;
      const style = getComputedStyle(element);
      const text = luminance(channels(element.closest('svg') ? style.fill : style.color));
      const back = luminance(ground(element));
      const ratio = (Math.max(text, back) + 0.05) / (Math.min(text, back) + 0.05);
      if (ratio < worst.ratio) worst = {ratio, text: node.textContent.trim().slice(0, 40)};
    }
    return worst;
  };
  const measure = (when) => {
    const root = document.documentElement;
    const readings = {
      when,
      window_width: innerWidth,
      view_width: root.clientWidth,
      page_width: root.scrollWidth,
      dark: matchMedia('(prefers-color-scheme: dark)').matches,
      page_ground: getComputedStyle(document.body).backgroundColor,
      boxes: [...document.querySelectorAll('.table')].map((box) => ({
        width: box.clientWidth,
        content: box.scrollWidth,
        height: box.getBoundingClientRect().height,
      })),
      worst_contrast: worstContrast(),
      resources: performance.getEntriesByType('resource').map((entry) => entry.name),
      violations,
    };
    console.log('tallix-measure ' + JSON.stringify(readings));
  };
  addEventListener('load', () => measure('load'));
  addEventListener('resize', () => measure('resize'));
  matchMedia('print').addEventListener('change', (event) => {
    if (event.matches) measure('print');
  });
})();
